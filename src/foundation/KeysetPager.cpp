/*
 * Builds and runs keyset-paged SELECTs. Each nextPage call orders by the sort columns, adds a
 * condition after the sort values of the last row read and a LIMIT, then keeps that row's sort
 * values for the next call. With anyOfColumn set it runs one such select per value, joins them
 * with UNION ALL, and orders and limits again. addContains fills a Query's filters before the
 * pager is built.
 */
#include "foundation/KeysetPager.h"

#include "foundation/Database.h"
#include "foundation/DistinctValues.h"

KeysetPager::KeysetPager(Database &db, Query query) : db_(db), query_(std::move(query))
{
    // Positions are found once so nextPage can pick the sort values out of each row; each sort
    // column must be among the columns read.
    for (const QString &column : std::as_const(query_.sortColumns)) {
        const int at = int(query_.columns.indexOf(column));
        Q_ASSERT(at >= 0);
        sortPositions_ << at;
    }
    // An anyOf column with no values is the no-rows result of addContains, so the pager starts at
    // its end and never queries.
    atEnd_ = !query_.anyOfColumn.isEmpty() && query_.anyOf.isEmpty();
}

void KeysetPager::addContains(Database &db, Query &query, const QString &table, const QList<Contains> &filters, bool mayMerge)
{
    const Contains *merged = nullptr;
    QStringList mergedValues;
    for (const Contains &filter : filters) {
        if (filter.text.isEmpty())
            continue;
        if (mayMerge) {
            const QStringList values = IndexedDistinctValues(db, table, filter.column, filter.text);
            // A filter matching no value leaves no rows; returning here adds none of the other
            // filters, since no row could pass anyway.
            if (values.isEmpty()) {
                query.anyOfColumn = filter.column;
                query.anyOf.clear();
                return;
            }
            // Keeps the filter with the fewest values, at most MaxMerged; on a tie the earlier
            // filter stays.
            if (values.size() <= MaxMerged && (!merged || values.size() < mergedValues.size())) {
                merged = &filter;
                mergedValues = values;
            }
        }
    }
    for (const Contains &filter : filters) {
        // The address comparison skips exactly the merged filter; every other non-empty one
        // becomes a LIKE condition.
        if (filter.text.isEmpty() || &filter == merged)
            continue;
        query.conditions << db.likeContainsSql(filter.column);
        query.values << Database::containsPattern(filter.text);
    }
    if (merged) {
        query.anyOfColumn = merged->column;
        query.anyOf = mergedValues;
    }
}

QString KeysetPager::orderedSelect(const QString &extra) const
{
    QStringList where = query_.conditions;
    if (!extra.isEmpty())
        where << extra;
    if (!last_.isEmpty()) {
        // The first sort column alone gives the index its starting point; the row comparison then skips
        // the rows of that first value already read.
        const QString first = query_.sortColumns.first();
        if (query_.sortColumns.size() == 1) {
            where << first + QStringLiteral(" > ?");
        } else {
            // With sort columns (Date, Id) and last row (D, 17) this adds "Date >= ?" and "(Date,
            // Id) > (?, ?)", bound to D, D, 17.
            QStringList marks(query_.sortColumns.size(), QStringLiteral("?"));
            where << QStringLiteral("%1 >= ?").arg(first)
                  << QStringLiteral("(%1) > (%2)").arg(query_.sortColumns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
        }
    }
    QString sql = QStringLiteral("SELECT %1 FROM %2").arg(query_.columns.join(QStringLiteral(", ")), query_.from);
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    return sql + QStringLiteral(" ORDER BY %1 LIMIT ?").arg(query_.sortColumns.join(QStringLiteral(", ")));
}

QVariantList KeysetPager::orderedValues(const QVariantList &extra, int limit) const
{
    // Values follow the order of the "?" marks in orderedSelect: conditions, extra, the first sort
    // value, all the last row's sort values, then the limit.
    QVariantList values = query_.values + extra;
    if (!last_.isEmpty()) {
        values << last_.first();
        if (query_.sortColumns.size() > 1)
            values << last_;
    }
    values << limit;
    return values;
}

QList<QVariantList> KeysetPager::nextPage(int limit)
{
    QList<QVariantList> rows;
    if (atEnd_)
        return rows;
    QString sql;
    QVariantList values;
    if (query_.anyOfColumn.isEmpty()) {
        sql = orderedSelect(QString());
        values = orderedValues({}, limit);
    } else {
        QStringList branches;
        const QString branch = orderedSelect(query_.anyOfColumn + QStringLiteral(" = ?"));
        for (int i = 0; i < query_.anyOf.size(); ++i) {
            // Each branch is limited and continues after last_ on its own, so ordering and
            // limiting their union, at most anyOf.size() × limit rows, gives the next page of the
            // merged order.
            branches << QStringLiteral("SELECT * FROM (%1) AS b%2").arg(branch).arg(i);
            values << orderedValues({query_.anyOf.at(i)}, limit);
        }
        sql = QStringLiteral("SELECT * FROM (%1) AS u ORDER BY %2 LIMIT ?")
                  .arg(branches.join(QStringLiteral(" UNION ALL ")), query_.sortColumns.join(QStringLiteral(", ")));
        values << limit;
    }

    QSqlQuery query = db_.exec(sql, values);
    const int columns = int(query_.columns.size());
    while (query.next()) {
        QVariantList row;
        row.reserve(columns);
        for (int c = 0; c < columns; ++c)
            row << query.value(c);
        rows << row;
    }
    // A short page marks the end; a full last page costs one more read, which returns nothing.
    if (rows.size() < limit)
        atEnd_ = true;
    if (!rows.isEmpty()) {
        // last_ changes only when rows came, so an empty read keeps the previous position.
        last_.clear();
        for (int at : std::as_const(sortPositions_))
            last_ << rows.last().at(at);
    }
    return rows;
}
