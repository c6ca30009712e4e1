/*
 * Turns stored report values into printed text: amounts with thousands separators and a fixed
 * number of decimals, balances with a DR or CR suffix, dates and counts by column format, and
 * {Name} placeholders filled from a lookup. balance builds on money, and format picks one of them
 * per column format.
 */
#include "reports/CellText.h"

#include "foundation/DateText.h"
#include "foundation/Money.h"

namespace CellText {

QString money(qint64 units, int places)
{
    // The amount is rounded before it is split into whole and fraction, so the fraction cut by
    // left() below is already the rounded one.
    const Money m = Money::fromUnits(units).rounded(places);
    const qint64 abs = m.abs().units();
    QString whole = QString::number(abs / Money::Scale);
    // Commas go in from the right so earlier insert positions stay valid: 1234567 gets one at 4,
    // then one at 1, giving 1,234,567.
    for (qsizetype i = whole.size() - 3; i > 0; i -= 3)
        whole.insert(i, u',');
    QString text = m.isNegative() ? u'-' + whole : whole;
    if (places > 0) {
        // The remainder is padded to four digits, one per ten-thousandth, so 500 reads 0500 and
        // with places 2 prints .05.
        const QString fraction = QStringLiteral("%1").arg(abs % Money::Scale, 4, 10, QLatin1Char('0'));
        text += u'.' + fraction.left(places);
    }
    return text;
}

QString balance(qint64 units, int places)
{
    // The sign goes into the suffix, not the number, and zero reads DR.
    return money(units < 0 ? -units : units, places) + (units < 0 ? QStringLiteral(" CR") : QStringLiteral(" DR"));
}

QString format(const QVariant &value, CellFormat format, int places)
{
    if (value.isNull())
        return {};
    switch (format) {
    case CellFormat::Text: return value.toString();
    case CellFormat::Date: return value.typeId() == QMetaType::QDate ? DateText::toDmy(value.toDate()) : value.toString();
    case CellFormat::Money: return money(value.toLongLong(), places);
    case CellFormat::Balance: return balance(value.toLongLong(), places);
    case CellFormat::Count: return QString::number(value.toLongLong());
    }
    return {};
}

QString expand(const QString &pattern, const std::function<QString(const QString &)> &lookup)
{
    QString out;
    qsizetype i = 0;
    while (i < pattern.size()) {
        const qsizetype open = pattern.indexOf(u'{', i);
        // A '{' with no later '}' ends the substitution, and the rest is copied as it stands. A
        // '}' before any '{' is plain text.
        const qsizetype close = open < 0 ? -1 : pattern.indexOf(u'}', open);
        if (close < 0) {
            out += QStringView(pattern).mid(i);
            break;
        }
        out += QStringView(pattern).mid(i, open - i);
        out += lookup(pattern.mid(open + 1, close - open - 1));
        i = close + 1;
    }
    return out;
}

} // namespace CellText
