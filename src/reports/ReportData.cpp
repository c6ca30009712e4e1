/*
 * Fills ReportData from a record source. read builds a SELECT over the declared columns and
 * applies the selection formula and sort either in SQL or afterwards in memory. Every database
 * value is converted by field type through fromDb into the flat row array. On the in-program path,
 * keepRows filters that array in place and sortBy reorders it through an index order.
 */
#include "reports/ReportData.h"

#include "foundation/Database.h"
#include "foundation/DateText.h"
#include "foundation/Money.h"
#include "reports/SelectionFormula.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <numeric>

QVariant ReportData::fromDb(FieldType type, const QVariant &value)
{
    // Null stays null for every type, and a date that does not parse also becomes null.
    if (value.isNull())
        return {};
    switch (type) {
    case FieldType::Text:
        return value.toString();
    case FieldType::Date: {
        const QDate d = DateText::fromSql(value);
        return d.isValid() ? QVariant(d) : QVariant();
    }
    case FieldType::Money:
        return Money::fromDb(value).units();
    case FieldType::Count:
        return value.toLongLong();
    }
    return {};
}

void ReportData::appendDbRow(const QVariant *dbValues)
{
    // dbValues must hold at least one value per field, in field order.
    for (int i = 0; i < fields_.size(); ++i)
        values_.append(fromDb(fields_.types[i], dbValues[i]));
}

ReportData ReportData::read(Database &db, const RecordFields &fields, const QStringList &sort,
                            const SelectionFormula &formula, Selection selection)
{
    ReportData data(fields);
    // The source and column names come from the template, never from what a user typed.
    QString sql = QStringLiteral("SELECT %1 FROM %2").arg(fields.names.join(QStringLiteral(", ")), fields.source);
    QVariantList values;
    if (selection == Selection::InDatabase) {
        const SelectionFormula::Sql where = formula.toSql(db);
        // A formula with no condition adds no WHERE and binds no values.
        if (!where.where.isEmpty()) {
            sql += QStringLiteral(" WHERE ") + where.where;
            values = where.values;
        }
        QStringList order;
        for (const QString &field : sort) {
            const int i = fields.indexOf(field);
            // Text columns are ordered through db.textOrder; other types are ordered by the bare
            // column name.
            order.append(fields.types[i] == FieldType::Text ? db.textOrder(fields.names[i]) : fields.names[i]);
        }
        if (!order.isEmpty())
            sql += QStringLiteral(" ORDER BY ") + order.join(QStringLiteral(", "));
    }
    QSqlQuery query = db.exec(sql, values);
    // One buffer is reused for every row before conversion.
    QVector<QVariant> row(fields.size());
    while (query.next()) {
        for (int i = 0; i < fields.size(); ++i)
            row[i] = query.value(i);
        data.appendDbRow(row.constData());
    }
    // In the program path, every row of the source is read, then filtered and sorted in memory.
    if (selection == Selection::InProgram) {
        data.keepRows(formula);
        data.sortBy(sort);
    }
    return data;
}

void ReportData::keepRows(const SelectionFormula &formula)
{
    if (formula.isEmpty())
        return;
    const int width = fields_.size();
    // out is the write position in values_ and is never past the read position, so moving a kept
    // row forward never overwrites an unread one. Example: with width 3, dropping row 0 and
    // keeping row 1 moves values 3..5 to 0..2.
    qsizetype out = 0;
    for (int r = 0; r < rowCount(); ++r) {
        if (!formula.holds(row(r)))
            continue;
        if (out != qsizetype(r) * width)
            std::move(values_.begin() + qsizetype(r) * width, values_.begin() + qsizetype(r + 1) * width, values_.begin() + out);
        out += width;
    }
    // Cutting off the tail leaves only the kept rows, in their original order.
    values_.resize(out);
}

void ReportData::sortBy(const QStringList &sort)
{
    if (sort.isEmpty() || rowCount() < 2)
        return;
    QVector<int> keys;
    for (const QString &field : sort)
        keys.append(fields_.indexOf(field));
    // Rows are first sorted as an index order, so whole rows are copied only once, when the array
    // is rebuilt.
    QVector<int> order(rowCount());
    std::iota(order.begin(), order.end(), 0);
    auto less = [&](int a, int b) {
        for (int k : keys) {
            const QVariant &x = value(a, k);
            const QVariant &y = value(b, k);
            if (x.isNull() != y.isNull())
                return x.isNull(); // nulls first
            if (x.isNull())
                continue;
            int c = 0;
            // Texts compare by UTF-16 code units, case-sensitively; dates compare as dates, and
            // money and counts compare as qint64.
            switch (fields_.types[k]) {
            case FieldType::Text: c = QStringView(x.toString()).compare(QStringView(y.toString())); break;
            case FieldType::Date: c = x.toDate() < y.toDate() ? -1 : x.toDate() > y.toDate() ? 1 : 0; break;
            default: c = x.toLongLong() < y.toLongLong() ? -1 : x.toLongLong() > y.toLongLong() ? 1 : 0; break;
            }
            if (c != 0)
                return c < 0;
        }
        return false;
    };
    // stable_sort keeps rows with equal keys in the order they were read.
    std::stable_sort(order.begin(), order.end(), less);
    QVector<QVariant> sorted;
    sorted.reserve(values_.size());
    for (int r : order)
        for (int i = 0; i < fields_.size(); ++i)
            sorted.append(value(r, i));
    // values_ is replaced only after every value is copied, since value() reads the old array
    // until then.
    values_ = std::move(sorted);
}
