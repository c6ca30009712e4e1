/*
 * Reads tblPartyBalance lines whose description, or amount text, contains a pattern, one page at a
 * time using keyset paging. Each page holds the next `limit` rows after the last line read, in
 * sort-column then SrNo order. last_, started_ and atEnd_ carry from call to call, so pages must
 * be read in sequence on one object.
 */
#include "shell/VoucherSearch.h"

#include "foundation/Database.h"
#include "foundation/DateText.h"

// The contains pattern is built once from the search text and bound to every page's query.
VoucherSearch::VoucherSearch(Database &db, By by, const QString &text)
    : db_(db), by_(by), pattern_(Database::containsPattern(text))
{
}

QList<SearchLine> VoucherSearch::nextPage(int limit)
{
    QList<SearchLine> lines;
    if (atEnd_)
        return lines;

    // Ties in the sort column are broken by SrNo, so "after the last line read" is exact.
    const bool byName = by_ == By::Name;
    // By name, rows are ordered on the database's text-order expression of PartyDesc and matched
    // on PartyDesc. By amount, they are ordered on PartyBalance and matched on its text form from
    // moneyTextSql.
    const QString sortColumn = byName ? db_.textOrder(QStringLiteral("PartyDesc")) : QStringLiteral("PartyBalance");
    const QString matched = byName ? QStringLiteral("PartyDesc") : db_.moneyTextSql(QStringLiteral("PartyBalance"));
    QString sql = QStringLiteral("SELECT SrNo, PartyCode, PartyName, VDate, PartyBalance, PartyDesc FROM tblPartyBalance WHERE ")
                  + db_.likeContainsSql(matched);
    QVariantList values{pattern_};
    // After the first page, only rows past the last line are taken: a greater sort key, or an
    // equal key with a larger SrNo. The last key is bound twice and its SrNo once.
    if (started_) {
        sql += QStringLiteral(" AND (%1 > ? OR (%2 = ? AND SrNo > ?))")
                   .arg(sortColumn, byName ? QStringLiteral("PartyDesc") : QStringLiteral("PartyBalance"));
        const QVariant key = byName ? QVariant(last_.description) : QVariant(last_.amount.toDb());
        values << key << key << last_.srNo;
    }
    sql += QStringLiteral(" ORDER BY %1, SrNo LIMIT ?").arg(sortColumn);
    values << limit;

    QSqlQuery query = db_.exec(sql, values);
    while (query.next()) {
        SearchLine line;
        line.srNo = query.value(0).toLongLong();
        line.partyCode = query.value(1).toString();
        line.partyName = query.value(2).toString();
        line.vDate = DateText::fromSql(query.value(3));
        line.amount = Money::fromDb(query.value(4));
        line.description = query.value(5).toString();
        lines.append(line);
    }
    started_ = true;
    // A short page marks the end. A full page leaves atEnd_ false, so one more call may come back
    // empty.
    if (lines.size() < limit)
        atEnd_ = true;
    // An empty page keeps the previous last_.
    if (!lines.isEmpty())
        last_ = lines.last();
    return lines;
}
