/*
 * Converts between a stored value and its box text for each CellKind, sending dates through
 * DateText and amounts and counts through Money.
 */
#include "foundation/CellKind.h"

#include "foundation/DateText.h"
#include "foundation/Money.h"

QString cellText(CellKind kind, const QVariant &stored)
{
    switch (kind) {
    case CellKind::Date:
        // A null date shows as an empty text rather than going through the date conversion.
        return stored.isNull() ? QString() : DateText::toDmy(DateText::fromSql(stored));
    case CellKind::Money:
        return Money::fromDb(stored).toString();
    case CellKind::Count:
        return QString::number(stored.toLongLong());
    case CellKind::Text:
        break;
    }
    return stored.toString();
}

QVariant cellValue(CellKind kind, const QString &text)
{
    switch (kind) {
    case CellKind::Date:
        return DateText::toSql(DateText::fromDmy(text));
    case CellKind::Money:
        return Money::parse(text).value_or(Money()).toDb();
    case CellKind::Count:
        // Integer division drops any fraction, so "2.50" binds 2 and an unparsable text binds 0.
        return Money::parse(text).value_or(Money()).units() / Money::Scale; // "2" or "2.00"

    case CellKind::Text:
        break;
    }
    return text;
}
