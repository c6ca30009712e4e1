#include "foundation/DistinctValues.h"

#include "foundation/Database.h"

#include <algorithm>

namespace {

QStringList readAll(QSqlQuery query)
{
    QStringList list;
    while (query.next())
        list << query.value(0).toString();
    return list;
}

} // namespace

QStringList DistinctValues(Database &db, const QString &table, const QString &column, const QString &where, const QVariantList &values)
{
    QString sql = QStringLiteral("SELECT %1 FROM %2").arg(column, table);
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where;
    // GROUP BY rather than DISTINCT: PostgreSQL sorts a DISTINCT only by the very expression selected.
    sql += QStringLiteral(" GROUP BY %1 ORDER BY %2").arg(column, db.textOrder(column));
    return readAll(db.exec(sql, values));
}

QStringList IndexedDistinctValues(Database &db, const QString &table, const QString &column, const QString &contains)
{
    QString sql = QStringLiteral("WITH RECURSIVE v(x) AS (SELECT MIN(%1) FROM %2 "
                                 "UNION ALL SELECT (SELECT MIN(%1) FROM %2 WHERE %1 > v.x) FROM v WHERE v.x IS NOT NULL) "
                                 "SELECT x FROM v WHERE x IS NOT NULL")
                      .arg(column, table);
    QVariantList values;
    if (!contains.isEmpty()) {
        sql += QStringLiteral(" AND ") + db.likeContainsSql(QStringLiteral("x"));
        values << Database::containsPattern(contains);
    }
    // The index gives the database's own collation order; the lists show code-point order on both backends.
    QStringList list = readAll(db.exec(sql, values));
    std::sort(list.begin(), list.end());
    return list;
}
