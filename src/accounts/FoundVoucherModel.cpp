/*
 * Turns each found voucher header into grid text: its number, its type as stored, and its date as
 * DateText::toDmy writes it.
 */
#include "accounts/FoundVoucherModel.h"

#include "foundation/DateText.h"

FoundVoucherModel::FoundVoucherModel(QObject *parent)
    : RowModel({{QStringLiteral("VOUCHER #"), 1200}, {QStringLiteral("TYPE"), 900}, {QStringLiteral("DATE"), 1100}}, parent)
{
}

QString FoundVoucherModel::text(const VoucherHeader &voucher, int column) const
{
    switch (Column(column)) {
    case Number:
        return QString::number(voucher.number);
    case Type:
        return voucher.type;
    case Date:
        return DateText::toDmy(voucher.date);
    }
    // Any other column index gets an empty cell.
    return {};
}
