#include "accounts/VoucherType.h"

namespace VoucherType {

QString titleOf(const QString &type)
{
    if (type == QLatin1String("JV"))
        return QStringLiteral("JOURNAL VOUCHER");
    if (type == QLatin1String("CP"))
        return QStringLiteral("CASH PAID VOUCHER");
    if (type == QLatin1String("CR"))
        return QStringLiteral("CASH RECEIVED VOUCHER");
    if (type == QLatin1String("BP"))
        return QStringLiteral("BANK PAID VOUCHER");
    if (type == QLatin1String("BR"))
        return QStringLiteral("BANK RECEIVED VOUCHER");
    return QString();
}

QString forcedSide(const QString &type)
{
    if (type == QLatin1String("CR"))
        return QStringLiteral("CR");
    if (type == QLatin1String("CP"))
        return QStringLiteral("DR");
    return QString();
}

bool hasCashLine(const QString &type)
{
    return type == QLatin1String("CR") || type == QLatin1String("CP");
}

bool mustBalance(const QString &type)
{
    return type == QLatin1String("BR") || type == QLatin1String("BP") || type == QLatin1String("JV");
}

} // namespace VoucherType
