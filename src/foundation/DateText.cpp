/*
 * Converts dates between dd/MM/yyyy box text, QDate and the ISO text stored in SQL, where an
 * invalid QDate stands for an empty box or a NULL value.
 */
#include "foundation/DateText.h"

namespace DateText {

QDate fromDmy(const QString &text)
{
    if (text.size() != 10 || text[2] != u'/' || text[5] != u'/')
        return {};
    // Digits only: a number reader would also take "+1", " 1" or "-202" in a field.
    const auto number = [&text](int from, int length) {
        int value = 0;
        for (int i = from; i < from + length; ++i) {
            if (text[i] < u'0' || text[i] > u'9')
                return -1;
            // For "05/03/2021" the lambda reads day 5, month 3 and year 2021.
            value = value * 10 + (text[i].unicode() - u'0');
        }
        return value;
    };
    const int day = number(0, 2), month = number(3, 2), year = number(6, 4);
    if (day < 0 || month < 0 || year < 0)
        return {};
    return QDate(year, month, day); // invalid when the day does not exist
}

QString toDmy(const QDate &date)
{
    // An invalid date gives the box's empty mask text.
    return date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : QString::fromLatin1(EmptyMask);
}

QVariant toSql(const QDate &date)
{
    // An invalid date is bound as a null QVariant, so SQL stores NULL.
    return date.isValid() ? QVariant(date.toString(Qt::ISODate)) : QVariant();
}

QDate fromSql(const QVariant &value)
{
    if (value.isNull())
        return {};
    // Some drivers return typed date values instead of text.
    if (value.typeId() == QMetaType::QDate)
        return value.toDate();
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().date();
    // left(10) drops any time part, so "2021-03-05 00:00:00" reads as 5 March 2021.
    return QDate::fromString(value.toString().left(10), Qt::ISODate);
}

} // namespace DateText
