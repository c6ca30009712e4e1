/*
 * Sets up the trip grid's columns and maps a clicked grid row back to its stored trip.
 */
#include "transport/TripGridModel.h"

// Entries follow the Column enum order, so srNoAt reading column SrNo gets the first entry, and
// Quantity comes before Sale in both lists. Adding or moving a column means changing the enum and
// this list together. AMOUNT shows the amount as stored, which save recomputes from sale and
// quantity.
TripGridModel::TripGridModel(QObject *parent)
    : GridModel({{QStringLiteral("SrNo"), QStringLiteral("SR #"), 800, Qt::AlignLeft, CellKind::Count},
                 {QStringLiteral("VoucherNo"), QStringLiteral("VOUCHER"), 1000, Qt::AlignHCenter, CellKind::Count},
                 {QStringLiteral("VDate"), QStringLiteral("DATE"), 1100, Qt::AlignHCenter, CellKind::Date},
                 {QStringLiteral("PartyName"), QStringLiteral("AGENT NAME"), 1500, Qt::AlignLeft, CellKind::Text},
                 {QStringLiteral("VehicleNo"), QStringLiteral("VEHICLE"), 1100, Qt::AlignLeft, CellKind::Text},
                 {QStringLiteral("VehicleType"), QStringLiteral("TYPE"), 1100, Qt::AlignLeft, CellKind::Text},
                 {QStringLiteral("Sector"), QStringLiteral("SECTOR"), 1100, Qt::AlignLeft, CellKind::Text},
                 {QStringLiteral("Quantity"), QStringLiteral("QUANTITY"), 1100, Qt::AlignHCenter, CellKind::Count},
                 {QStringLiteral("Sale"), QStringLiteral("SALE"), 1100, Qt::AlignHCenter, CellKind::Money},
                 {QStringLiteral("Amount"), QStringLiteral("AMOUNT"), 1100, Qt::AlignHCenter, CellKind::Money},
                 {QStringLiteral("Driver"), QStringLiteral("DRIVER"), 1100, Qt::AlignLeft, CellKind::Text}},
                parent)
{
}
