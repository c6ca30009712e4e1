/*
 * Writes a money amount in words with its cents as a fraction: 1234.50 becomes One Thousand Two
 * Hundred Thirty Four and 50/100 Only.
 */
#include "reports/AmountInWords.h"

#include <QStringList>

namespace {

const char *const Ones[] = {"", "One", "Two", "Three", "Four", "Five", "Six", "Seven", "Eight", "Nine", "Ten",
                            "Eleven", "Twelve", "Thirteen", "Fourteen", "Fifteen", "Sixteen", "Seventeen",
                            "Eighteen", "Nineteen"};
const char *const Tens[] = {"", "", "Twenty", "Thirty", "Forty", "Fifty", "Sixty", "Seventy", "Eighty", "Ninety"};

// Appends the words for 0 to 999, nothing for 0: 115 gives One Hundred Fifteen, since numbers
// below 20 come whole from Ones, and 40 gives only Forty.
void belowThousand(int n, QStringList &words)
{
    if (n >= 100) {
        words << QLatin1String(Ones[n / 100]) << QStringLiteral("Hundred");
        n %= 100;
    }
    if (n >= 20) {
        words << QLatin1String(Tens[n / 10]);
        n %= 10;
    }
    if (n > 0)
        words << QLatin1String(Ones[n]);
}

} // namespace

QString AmountInWords(Money amount)
{
    // The sign is dropped and the amount rounded to two places before conversion to whole
    // hundredths, so -0.004 becomes zero and gets no Minus.
    const qint64 hundredths = amount.abs().rounded(2).units() / (Money::Scale / 100);
    qint64 whole = hundredths / 100;
    const int fraction = int(hundredths % 100);
    QStringList words;
    if (amount.isNegative() && hundredths > 0)
        words << QStringLiteral("Minus");
    if (whole == 0) {
        words << QStringLiteral("Zero");
    } else {
        static const struct { qint64 size; const char *name; } scales[] = {
            {1000000000000000LL, "Quadrillion"}, {1000000000000LL, "Trillion"}, {1000000000LL, "Billion"},
            {1000000LL, "Million"}, {1000LL, "Thousand"}};
        // Largest scale first, each taking its count and leaving the remainder: 2,005,000 gives
        // Two Million, then Five Thousand, then nothing below a thousand.
        for (const auto &scale : scales)
            if (whole >= scale.size) {
                belowThousand(int(whole / scale.size), words);
                words << QLatin1String(scale.name);
                whole %= scale.size;
            }
        belowThousand(int(whole), words);
    }
    if (fraction > 0)
        words << QStringLiteral("and %1/100").arg(fraction, 2, 10, QLatin1Char('0'));
    words << QStringLiteral("Only");
    return words.join(u' ');
}
