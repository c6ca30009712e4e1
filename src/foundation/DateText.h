#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

// The one place where dates change form. Windows show and take "dd/mm/yyyy"; the database holds ISO
// dates (SQL DATE on PostgreSQL, "yyyy-mm-dd" text on SQLite). Nothing depends on the locale.
namespace DateText {

inline constexpr const char *EmptyMask = "__/__/____";

// "03/04/2020" -> 3 April 2020; an invalid QDate for anything that is not a real day.
QDate fromDmy(const QString &text);
// 3 April 2020 -> "03/04/2020"; an invalid date gives the empty mask.
QString toDmy(const QDate &date);
// The value to bind for a date column: ISO text, which both backends read as a date.
QVariant toSql(const QDate &date);
// A date read from either backend (QDate from PostgreSQL, ISO text from SQLite).
QDate fromSql(const QVariant &value);

} // namespace DateText
