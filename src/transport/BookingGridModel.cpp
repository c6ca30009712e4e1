/*
 * Sets up the fourteen columns shared by the booking grid and the arrival grid. Each column gives
 * the view column, its heading, a width, an alignment and a cell kind. Some headings differ from
 * the column names: PartyName is shown as "AGENT NAME" and HajjTerminal as "EXTRA".
 */
#include "transport/BookingGridModel.h"

// The list order must match the Column enum, because srNoAt reads text(row, SrNo), which is index
// 0. Moving a column here without also moving it in the enum would make each lookup by enum name
// read the wrong cell.
BookingGridModel::BookingGridModel(QObject *parent)
    : GridModel({{QStringLiteral("SrNo"), QStringLiteral("SR #"), 1000, Qt::AlignLeft, CellKind::Count},
                 {QStringLiteral("VoucherNo"), QStringLiteral("VOUCHER"), 1100, Qt::AlignHCenter, CellKind::Text},
                 {QStringLiteral("VDate"), QStringLiteral("DATE"), 1100, Qt::AlignHCenter, CellKind::Date},
                 {QStringLiteral("CompanyName"), QStringLiteral("COMPANY NAME"), 1500, Qt::AlignLeft, CellKind::Text},
                 {QStringLiteral("PartyName"), QStringLiteral("AGENT NAME"), 2000, Qt::AlignLeft, CellKind::Text},
                 {QStringLiteral("PaxName"), QStringLiteral("PASSENGER"), 2000, Qt::AlignLeft, CellKind::Text},
                 {QStringLiteral("ArrivalDate"), QStringLiteral("ARRIVAL"), 1100, Qt::AlignHCenter, CellKind::Date},
                 {QStringLiteral("FlightNo"), QStringLiteral("FLIGHT"), 1100, Qt::AlignHCenter, CellKind::Text},
                 {QStringLiteral("VehicleType"), QStringLiteral("VEHICLE"), 1100, Qt::AlignLeft, CellKind::Text},
                 {QStringLiteral("Sector"), QStringLiteral("SECTOR"), 1100, Qt::AlignLeft, CellKind::Text},
                 {QStringLiteral("Quantity"), QStringLiteral("QUANTITY"), 1100, Qt::AlignHCenter, CellKind::Count},
                 {QStringLiteral("Sale"), QStringLiteral("SALE"), 1100, Qt::AlignHCenter, CellKind::Money},
                 {QStringLiteral("HajjTerminal"), QStringLiteral("EXTRA"), 1100, Qt::AlignHCenter, CellKind::Money},
                 {QStringLiteral("Amount"), QStringLiteral("AMOUNT"), 1100, Qt::AlignHCenter, CellKind::Money}},
                parent)
{
}
