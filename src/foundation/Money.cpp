#include "foundation/Money.h"

namespace {

qint64 pow10(int n)
{
    qint64 r = 1;
    while (n-- > 0)
        r *= 10;
    return r;
}

// Divides by 10^shift, rounding half to even. Works on the magnitude so that -2.5 and 2.5 mirror.
qint64 divideHalfEven(qint64 value, int shift)
{
    if (shift <= 0)
        return value;
    const bool negative = value < 0;
    quint64 magnitude = negative ? quint64(-(value + 1)) + 1 : quint64(value);
    const quint64 divisor = quint64(pow10(shift));
    quint64 quotient = magnitude / divisor;
    const quint64 remainder = magnitude % divisor;
    const quint64 half = divisor / 2;
    if (remainder > half || (remainder == half && (quotient % 2) == 1))
        ++quotient;
    return negative ? -qint64(quotient) : qint64(quotient);
}

} // namespace

std::optional<Money> Money::parse(const QString &typed)
{
    QStringView text = QStringView(typed).trimmed();
    if (text.isEmpty())
        return std::nullopt;
    bool negative = false;
    if (text.front() == u'-' || text.front() == u'+') {
        negative = text.front() == u'-';
        text = text.mid(1);
    }
    // ASCII digits only: other scripts' digits would be stored as a number the user never typed.
    const auto isDigit = [](QChar c) { return c >= u'0' && c <= u'9'; };
    qint64 whole = 0;
    int wholeDigits = 0;
    int significant = 0;
    qsizetype i = 0;
    for (; i < text.size() && isDigit(text[i]); ++i) {
        ++wholeDigits;
        if ((whole != 0 || text[i] != u'0') && ++significant > MaxWholeDigits)
            return std::nullopt; // beyond what ten-thousandths in 64 bits can hold safely
        whole = whole * 10 + (text[i].unicode() - u'0');
    }
    // Keep four decimal places, the fifth digit and whether anything non-zero follows it: enough to
    // round half to even exactly, however many digits were typed.
    qint64 fraction = 0;
    int fractionDigits = 0;
    int roundDigit = 0;
    bool sticky = false;
    if (i < text.size() && text[i] == u'.') {
        for (++i; i < text.size() && isDigit(text[i]); ++i) {
            const int d = text[i].unicode() - u'0';
            if (fractionDigits < MaxPlaces)
                fraction = fraction * 10 + d;
            else if (fractionDigits == MaxPlaces)
                roundDigit = d;
            else if (d != 0)
                sticky = true;
            ++fractionDigits;
        }
    }
    if (i != text.size() || (wholeDigits == 0 && fractionDigits == 0))
        return std::nullopt; // stray characters, or nothing but a sign or a lone "."
    for (int k = fractionDigits; k < MaxPlaces; ++k)
        fraction *= 10;
    qint64 units = whole * Scale + fraction;
    if (roundDigit > 5 || (roundDigit == 5 && (sticky || units % 2 == 1)))
        ++units;
    // Rounding 99999999999999.99995 up gives a fifteenth whole digit, which would not read back.
    if (units > MaxUnits)
        return std::nullopt;
    return fromUnits(negative ? -units : units);
}

Money Money::fromDb(const QVariant &value)
{
    if (value.isNull() || !value.isValid())
        return {};
    switch (value.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::ULongLong:
    case QMetaType::UInt:
        return fromUnits(value.toLongLong());
    case QMetaType::Double:
        return fromUnits(qRound64(value.toDouble()));
    default: {
        // PostgreSQL hands sums of BIGINT back as numeric text; it is a whole number of units, which may
        // have more digits than an amount typed in a box.
        const QString text = value.toString();
        bool whole = false;
        const qint64 units = text.toLongLong(&whole);
        if (whole)
            return fromUnits(units);
        const auto parsed = parse(text);
        return parsed ? fromUnits(divideHalfEven(parsed->units(), MaxPlaces)) : Money{};
    }
    }
}

Money Money::rounded(int places) const
{
    places = std::clamp(places, 0, MaxPlaces);
    const int shift = MaxPlaces - places;
    return fromUnits(divideHalfEven(units_, shift) * pow10(shift));
}

QString Money::toString() const
{
    const bool negative = units_ < 0;
    const quint64 magnitude = negative ? quint64(-(units_ + 1)) + 1 : quint64(units_);
    QString text = QString::number(magnitude / Scale);
    quint64 fraction = magnitude % Scale;
    if (fraction != 0) {
        QString digits = QStringLiteral("%1").arg(fraction, MaxPlaces, 10, QLatin1Char('0'));
        while (digits.endsWith(u'0'))
            digits.chop(1);
        text += u'.' + digits;
    }
    return negative ? u'-' + text : text;
}

QString Money::balanceText() const
{
    return units_ < 0 ? abs().toString() + QStringLiteral(" CR") : toString() + QStringLiteral(" DR");
}
