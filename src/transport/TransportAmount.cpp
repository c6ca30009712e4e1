/*
 * Reads amounts and whole numbers from box texts as Money and combines them in fixed-point units,
 * so each step gives either an exact result or nullopt.
 */
#include "transport/TransportAmount.h"

#include <limits>

namespace {

bool emptyBox(const QString &text)
{
    const QString t = text.trimmed();
    // The text is trimmed first, so blanks alone or " . " also count as empty.
    return t.isEmpty() || t == QLatin1String(".");
}

// Sums and products in whole ten-thousandths, refused instead of wrapping round.
std::optional<Money> times(Money amount, int count)
{
    qint64 units = 0;
    // The builtin stores the product and reports overflow instead of wrapping, so a huge quantity
    // yields nullopt rather than a wrong price.
    if (__builtin_mul_overflow(amount.units(), qint64(count), &units))
        return std::nullopt;
    return Money::fromUnits(units);
}

std::optional<Money> plus(std::optional<Money> a, std::optional<Money> b, bool subtract = false)
{
    if (!a || !b)
        return std::nullopt;
    qint64 units = 0;
    const bool overflow = subtract ? __builtin_sub_overflow(a->units(), b->units(), &units)
                                   : __builtin_add_overflow(a->units(), b->units(), &units);
    if (overflow)
        return std::nullopt;
    return Money::fromUnits(units);
}

} // namespace

std::optional<Money> TransportAmount::money(const QString &text)
{
    if (emptyBox(text))
        return Money();
    return Money::parse(text);
}

std::optional<int> TransportAmount::whole(const QString &text)
{
    if (emptyBox(text))
        return 0;
    const std::optional<Money> m = Money::parse(text);
    // Fractions fail on the remainder: "2.5" parses to two and a half Scale units, which leaves
    // half a Scale over.
    if (!m || m->isNegative() || m->units() % Money::Scale != 0 || m->units() / Money::Scale > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(m->units() / Money::Scale);
}

std::optional<Money> TransportAmount::booking(const QString &sale, const QString &quantity, const QString &terminal, const QString &discount)
{
    const std::optional<Money> price = money(sale);
    const std::optional<int> count = whole(quantity);
    if (!price || !count)
        return std::nullopt;
    // Example: sale 100, quantity 3, terminal 20 and discount 10 give 300 + 20 − 10 = 310. A
    // terminal text that is no number makes the inner plus, and so the whole result, nullopt.
    return plus(plus(times(*price, *count), money(terminal)), money(discount), true);
}

std::optional<Money> TransportAmount::trip(const QString &sale, const QString &quantity)
{
    const std::optional<Money> price = money(sale);
    const std::optional<int> count = whole(quantity);
    if (!price || !count)
        return std::nullopt;
    return times(*price, *count);
}
