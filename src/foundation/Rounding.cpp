/*
 * Maps ValueInPoints to a number of places and applies it to amounts and to typed amount text.
 */
#include "foundation/Rounding.h"

std::optional<int> Rounding::places() const
{
    if (valueInPoints == QLatin1String("YES"))
        return decimalPointsYes;
    if (valueInPoints == QLatin1String("NO"))
        return decimalPointsNo;
    return std::nullopt;
}

QString Rounding::normalize(const QString &text) const
{
    if (text.isEmpty() || text == QLatin1String("."))
        return QStringLiteral("0");
    const auto amount = Money::parse(text);
    // Text that does not parse comes back unchanged, so the box keeps what was typed.
    if (!amount)
        return text;
    return apply(*amount).toString();
}

Money Rounding::apply(Money amount) const
{
    const auto p = places();
    return p ? amount.rounded(*p) : amount;
}
