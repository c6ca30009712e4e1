/*
 * Looks up a voucher type by its code in a fixed table of five types, giving its name, its cash
 * side and a flag.
 */
#include "accounts/VoucherType.h"

VoucherType VoucherType::of(const QString &code)
{
    static const VoucherType types[] = {
        {QStringLiteral("CR"), QStringLiteral("CASH RECEIVED VOUCHER"), Side::Credit, false},
        {QStringLiteral("CP"), QStringLiteral("CASH PAID VOUCHER"), Side::Debit, false},
        {QStringLiteral("BR"), QStringLiteral("BANK RECEIVED VOUCHER"), std::nullopt, true},
        {QStringLiteral("BP"), QStringLiteral("BANK PAID VOUCHER"), std::nullopt, true},
        {QStringLiteral("JV"), QStringLiteral("JOURNAL VOUCHER"), std::nullopt, true},
    };
    for (const VoucherType &type : types)
        if (type.code == code)
            return type;
    // An unknown code returns itself, with no name, no cash side and false.
    return {code, QString(), std::nullopt, false};
}
