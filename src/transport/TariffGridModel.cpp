/*
 * Sets up the tariff grid's columns and maps a grid row back to its tariff record.
 */
#include "transport/TariffGridModel.h"

// Entries follow the Column enum order, so recordNoAt reading column RecordNo gets the first
// entry; adding or moving a column means changing both lists together.
TariffGridModel::TariffGridModel(QObject *parent)
    : GridModel({{QStringLiteral("RecordNo"), QStringLiteral("RECORD #"), 0, Qt::AlignLeft, CellKind::Count},
                 {QStringLiteral("DateFrom"), QStringLiteral("FROM"), 1100, Qt::AlignHCenter, CellKind::Date},
                 {QStringLiteral("DateTo"), QStringLiteral("TO"), 1100, Qt::AlignHCenter, CellKind::Date},
                 {QStringLiteral("Type"), QStringLiteral("TYPE"), 1500, Qt::AlignLeft, CellKind::Text},
                 {QStringLiteral("Sector"), QStringLiteral("SECTOR"), 3000, Qt::AlignLeft, CellKind::Text},
                 {QStringLiteral("Sale"), QStringLiteral("SALE"), 1000, Qt::AlignHCenter, CellKind::Money},
                 {QStringLiteral("PartyName"), QStringLiteral("CUSTOMER"), 3000, Qt::AlignLeft, CellKind::Text},
                 {QStringLiteral("Status"), QStringLiteral("STATUS"), 1100, Qt::AlignHCenter, CellKind::Text}},
                parent)
{
}
