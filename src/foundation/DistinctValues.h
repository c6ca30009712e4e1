#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>

class Database;

// The lists of values used before, which the entry windows offer in their drop-downs and the grids use
// to turn a typed filter into the names it matches. Table and column names are the program's own; every
// value is bound.

// The distinct values of `column` in `table`, of the rows matching `where` when it is given, in code-point
// order. One pass over the rows: for the small tables (tariffs, alerts, care-of persons).
QStringList DistinctValues(Database &db, const QString &table, const QString &column, const QString &where = {},
                           const QVariantList &values = {});

// The distinct values of an indexed column of a large table, in code-point order, found by stepping from
// each value to the next one in the column's index: one index probe per value, so the dozen drivers of
// 300,000 bookings cost a dozen probes instead of a pass over the table (which a plain DISTINCT makes on
// PostgreSQL). With `contains`, only the values holding that text in any letter case, as the grids'
// filters match. The column must lead an index, or each step scans the table.
QStringList IndexedDistinctValues(Database &db, const QString &table, const QString &column, const QString &contains = {});
