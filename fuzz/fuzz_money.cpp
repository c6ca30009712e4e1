// Money::parse on any text: whatever it accepts is within the largest amount, shows as plain ASCII
// decimal text, and that text reads back as the same amount; rounding never leaves the range.
#include "FuzzCheck.h"
#include "foundation/Money.h"

#include <QRegularExpression>

#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const std::optional<Money> m = Money::parse(text);
    if (!m)
        return 0;
    fuzzCheck(m->abs().units() <= Money::MaxUnits, "an accepted amount is within the largest", text);
    static const QRegularExpression plain(QStringLiteral("^-?(0|[1-9][0-9]*)(\\.[0-9]*[1-9])?$"));
    const QString shown = m->toString();
    fuzzCheck(plain.match(shown).hasMatch(), "an amount shows as plain decimal text", text);
    fuzzCheck(Money::parse(shown) == m, "what is shown reads back as the same amount", text);
    for (int places = 0; places <= Money::MaxPlaces; ++places) {
        // Rounding moves an amount by at most half a unit of the place; what is within the largest reads back.
        const Money r = m->rounded(places);
        qint64 unit = 1;
        for (int k = places; k < Money::MaxPlaces; ++k)
            unit *= 10;
        fuzzCheck((r - *m).abs().units() * 2 <= unit, "rounding moves an amount by half a unit of the place at most", text);
        if (r.abs().units() <= Money::MaxUnits)
            fuzzCheck(Money::parse(r.toString()) == r, "a rounded amount reads back", text);
    }
    return 0;
}
