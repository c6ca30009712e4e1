#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class Database;

// An ordered result read a page at a time, each page continuing after the last row read (keyset paging).
// The first page of a 300,000-row table costs what a page costs, and the PostgreSQL driver, which fetches
// a whole result at once, never fetches more than a page.
class KeysetPager
{
public:
    struct Query
    {
        QString from;            // table or view
        QStringList columns;     // the columns read, the sort columns among them
        QStringList sortColumns; // ascending and together unique (the last one a key), leading an index
        QStringList conditions;  // ANDed, with "?" for their values
        QVariantList values;     // of the conditions, in order
        // When `anyOfColumn` is set, only the rows whose column holds one of `anyOf` (none: no rows). Each
        // value's rows are read in order from an index on (anyOfColumn, sortColumns...) and the pages are
        // merged, so a filter that matches a few agents reads a few pages, however their bookings are
        // spread over the year.
        QString anyOfColumn;
        QStringList anyOf;
    };

    // A "contains" filter of a grid on a name column (any letter case).
    struct Contains
    {
        QString column;
        QString text;
    };
    // Values a merge reads at most; a filter matching more of them is common enough to be found quickly
    // among the rows read in order.
    static constexpr int MaxMerged = 32;

    KeysetPager(Database &db, Query query);

    // Adds the filters to `query`. The typed texts are first turned into the distinct values they match
    // (read from the column's index in `table`); the filter matching the fewest, if few, becomes the
    // merge, the others plain conditions. A filter matching nothing leaves the query without rows.
    // `mayMerge` false (the query is already narrow, say one day) makes them all plain conditions.
    static void addContains(Database &db, Query &query, const QString &table, const QList<Contains> &filters, bool mayMerge);

    // The next rows (at most `limit`), each with the values of `columns` in order; empty at the end.
    QList<QVariantList> nextPage(int limit);
    bool atEnd() const { return atEnd_; }

private:
    // One ordered, limited SELECT after the last row read, with `extra` added to the conditions.
    QString orderedSelect(const QString &extra) const;
    QVariantList orderedValues(const QVariantList &extra, int limit) const;

    Database &db_;
    Query query_;
    QList<int> sortPositions_; // where each sort column stands in `columns`
    QVariantList last_;        // the sort values of the last row read; empty before the first page
    bool atEnd_ = false;
};
