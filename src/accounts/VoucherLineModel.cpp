/*
 * Presents voucher lines in an eight-column grid. The constructor gives RowModel each column's
 * title, width and alignment, and text() gives the text of each cell.
 */
#include "accounts/VoucherLineModel.h"

#include "foundation/DateText.h"

// The order of these columns must match the Column enum, because text() switches on the column
// index.
VoucherLineModel::VoucherLineModel(QObject *parent)
    : RowModel({{QStringLiteral("SR #"), 0, Qt::AlignCenter},
                {QStringLiteral("TYPE"), 600, Qt::AlignCenter},
                {QStringLiteral("DATE"), 1100, Qt::AlignLeft},
                {QStringLiteral("V.#"), 700, Qt::AlignCenter},
                {QStringLiteral("DETAIL"), 3313, Qt::AlignLeft},
                {QStringLiteral("A/C NAME"), 2350, Qt::AlignLeft},
                {QStringLiteral("DEBIT"), 1200, Qt::AlignRight},
                {QStringLiteral("CREDIT"), 1200, Qt::AlignRight}},
               parent)
{
}

QString VoucherLineModel::text(const VoucherLine &line, int column) const
{
    switch (Column(column)) {
    case Serial:
        return QString::number(line.serial);
    case Type:
        return line.header.type;
    case Date:
        return DateText::toDmy(line.header.date);
    case Number:
        return QString::number(line.header.number);
    case Detail:
        return line.desc;
    case AccountName:
        return line.name;
    case Debit:
        return line.debit.toString();
    case Credit:
        return line.credit.toString();
    }
    // A column index outside the enum gets empty text.
    return {};
}
