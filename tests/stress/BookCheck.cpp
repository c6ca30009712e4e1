/*
 * Runs checks over the book after a writer was killed and collects each problem as a printable
 * line. all() joins them in a fixed order: storage integrity, unbalanced vouchers, partial
 * vouchers, orphaned lines, kept totals. The unbalanced and orphaned checks are plain queries
 * where every row returned is a problem, turned into text by rowsAsText. partialVouchers and
 * keptTotals instead read rows into QMaps and compare them in C++. The only write is on
 * PostgreSQL, where integrity() creates the amcheck extension when it is absent.
 */
#include "BookCheck.h"

#include "foundation/Database.h"
#include "foundation/Money.h"

#include <QMap>
#include <QRegularExpression>
#include <QSqlRecord>

namespace BookCheck {

namespace {

// Each row the query returns is one problem: its columns, in select order, are joined by single
// spaces after `what` and a colon, e.g. "unbalanced voucher: JV 1 <date> 100 100". A query with no
// rows gives an empty list.
QStringList rowsAsText(Database &db, const QString &sql, const QString &what)
{
    QStringList problems;
    QSqlQuery q = db.exec(sql);
    while (q.next()) {
        QStringList values;
        for (int i = 0; i < q.record().count(); ++i)
            values << q.value(i).toString();
        problems << what + QStringLiteral(": ") + values.join(QStringLiteral(" "));
    }
    return problems;
}

// The columns that identify one voucher. They fill both %1 markers of the unbalanced-voucher
// query, because QString::arg replaces every occurrence of the lowest marker.
const QString VoucherKey = QStringLiteral("VoucherType, VoucherNo, VDate");

} // namespace

QStringList all(Database &db)
{
    return integrity(db) + unbalancedVouchers(db) + partialVouchers(db) + orphanedLines(db) + keptTotals(db);
}

QStringList integrity(Database &db)
{
    QStringList problems;
    // SQLite's integrity_check returns a single "ok" row for a sound file and otherwise one row
    // per fault; every row other than "ok" becomes a problem.
    if (db.isSqlite()) {
        QSqlQuery q = db.exec(QStringLiteral("PRAGMA integrity_check"));
        while (q.next())
            if (q.value(0).toString() != QLatin1String("ok"))
                problems << QStringLiteral("integrity: ") + q.value(0).toString();
        return problems;
    }
    // The extension is created only when pg_extension does not list it, so later checks reuse it.
    if (db.scalar(QStringLiteral("SELECT 1 FROM pg_extension WHERE extname = 'amcheck'")).isNull())
        db.execUtility(QStringLiteral("CREATE EXTENSION amcheck"));
    // bt_index_check raises an error for an index that is not sound; heapallindexed also finds rows
    // missing from an index.
    QSqlQuery indexes = db.exec(QStringLiteral("SELECT c.relname FROM pg_index i JOIN pg_class c ON c.oid = i.indexrelid "
                                               "JOIN pg_am a ON a.oid = c.relam WHERE a.amname = 'btree' "
                                               "AND c.relnamespace = 'public'::regnamespace"));
    // Every index name is read before any check runs, so the listing query is finished when the
    // checks execute.
    QStringList names;
    while (indexes.next())
        names << indexes.value(0).toString();
    // A failing check throws DbError; it is caught per index, so one bad index is reported and the
    // rest are still checked.
    for (const QString &index : std::as_const(names)) {
        try {
            db.exec(QStringLiteral("SELECT bt_index_check(CAST(? AS regclass), true)"), {index});
        } catch (const DbError &e) {
            problems << QStringLiteral("integrity of %1: %2").arg(index, e.driverText());
        }
    }
    // Without this, an empty index list would read as a sound book although nothing was checked.
    if (names.isEmpty())
        problems << QStringLiteral("integrity: no index of the book was found to check");
    return problems;
}

QStringList unbalancedVouchers(Database &db)
{
    // A voucher is reported when its signed balances do not sum to zero or its debit total differs
    // from its credit total; the last two columns show both sums. Example: debit 300 against
    // credit 200 gives 100 and 100.
    return rowsAsText(db, QStringLiteral("SELECT %1, SUM(PartyBalance), SUM(PartyDR) - SUM(PartyCR) FROM tblPartyBalance "
                                         "GROUP BY %1 HAVING SUM(PartyBalance) <> 0 OR SUM(PartyDR) <> SUM(PartyCR)").arg(VoucherKey),
                      QStringLiteral("unbalanced voucher"));
}

QStringList partialVouchers(Database &db)
{
    // Per-voucher tally. declared stays -1 until a stamped line is seen, so a voucher holding only
    // cash lines fails lines != declared. mixed marks a narration from another save, or one that
    // does not match the pattern.
    struct Seen
    {
        QString stamp;
        int declared = -1;
        int lines = 0;
        int cashLines = 0;
        bool mixed = false;
    };
    // Captures the stamp, the line number and the line count: "KS7 2/2" gives stamp 7 and declared
    // 2. The middle number is not checked.
    static const QRegularExpression narration(QStringLiteral("^KS(\\d+) (\\d+)/(\\d+)$"));
    QMap<QString, Seen> vouchers;
    QSqlQuery q = db.exec(QStringLiteral("SELECT VoucherType, VoucherNo, VDate, PartyCode, PartyDesc FROM tblPartyBalance"));
    while (q.next()) {
        // The key starts with the voucher type, which the CR/CP test below relies on.
        const QString key = QStringLiteral("%1 %2 %3").arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString());
        Seen &v = vouchers[key];
        // End-year processing's opening lines: one per account (the cash account too) in voucher JV 0, balanced as a whole.
        if (q.value(0).toString() == QLatin1String("JV") && q.value(1).toInt() == 0
            && q.value(4).toString() == QLatin1String("OPENING BALANCE")) {
            v.stamp = QStringLiteral("opening");
            // Raising declared with lines keeps the two equal, so opening lines never count as
            // missing. The cash account's opening line is caught here, before the cash test, so it
            // is not counted as a cash line.
            v.declared = ++v.lines;
            continue;
        }
        // Cash-account lines are counted by code alone, whatever their narration, and do not count
        // toward the declared lines.
        if (q.value(3).toString() == QLatin1String("19-10-001")) {
            ++v.cashLines;
            continue;
        }
        const QRegularExpressionMatch m = narration.match(q.value(4).toString());
        if (!m.hasMatch()) {
            v.mixed = true;
            continue;
        }
        const QString stamp = m.captured(1);
        const int declared = m.captured(3).toInt();
        // A second stamp or a different count within one voucher means lines of two saves sit
        // together.
        if (v.declared >= 0 && (stamp != v.stamp || declared != v.declared))
            v.mixed = true;
        v.stamp = stamp;
        v.declared = declared;
        ++v.lines;
    }
    QStringList problems;
    for (auto it = vouchers.cbegin(); it != vouchers.cend(); ++it) {
        const Seen &v = it.value();
        // Cash vouchers (CR, CP) need exactly one cash line; every other voucher needs none.
        const bool cashVoucher = it.key().startsWith(QLatin1String("CR")) || it.key().startsWith(QLatin1String("CP"));
        if (v.mixed || v.lines != v.declared || v.cashLines != (cashVoucher ? 1 : 0))
            problems << QStringLiteral("partial voucher %1: %2 of %3 lines of save %4, %5 cash lines%6")
                            .arg(it.key())
                            .arg(v.lines)
                            .arg(v.declared)
                            .arg(v.stamp)
                            .arg(v.cashLines)
                            .arg(v.mixed ? QStringLiteral(", lines of two saves") : QString());
    }
    return problems;
}

QStringList orphanedLines(Database &db)
{
    // Cash-account lines are exempt from the name test, but their code must still be in
    // tblPartyInfo.
    return rowsAsText(db, QStringLiteral("SELECT b.SrNo, b.PartyCode, b.PartyName, p.PartyName FROM tblPartyBalance b "
                                         "LEFT JOIN tblPartyInfo p ON p.PartyCode = b.PartyCode "
                                         "WHERE p.PartyCode IS NULL OR (p.PartyName <> b.PartyName AND b.PartyCode <> '19-10-001')"),
                      QStringLiteral("line without its account"));
}

QStringList keptTotals(Database &db)
{
    struct Total
    {
        Money balance;
        qint64 lines = 0;
    };
    // fromLines sums the book per account; kept holds what tblAccountTotal stores.
    QMap<QString, Total> fromLines, kept;
    {
        QSqlQuery q = db.exec(QStringLiteral("SELECT PartyCode, SUM(PartyBalance), COUNT(*) FROM tblPartyBalance GROUP BY PartyCode"));
        while (q.next())
            fromLines[q.value(0).toString()] = {Money::fromDb(q.value(1)), q.value(2).toLongLong()};
    }
    {
        QSqlQuery q = db.exec(QStringLiteral("SELECT PartyCode, Balance, Lines FROM tblAccountTotal"));
        // Rows with zero lines and a zero balance are skipped, so an account with no lines left
        // matches its absence from fromLines.
        while (q.next())
            if (q.value(2).toLongLong() != 0 || !Money::fromDb(q.value(1)).isZero()) // an emptied account may keep a zero row
                kept[q.value(0).toString()] = {Money::fromDb(q.value(1)), q.value(2).toLongLong()};
    }
    QStringList problems;
    // The union of both key sets, so an account present on one side only is compared against a
    // default Total and reported.
    QStringList codes = fromLines.keys() + kept.keys();
    codes.removeDuplicates();
    for (const QString &code : std::as_const(codes)) {
        // QMap::value returns a default-constructed Total for a missing code.
        const Total a = fromLines.value(code), b = kept.value(code);
        if (a.balance != b.balance || a.lines != b.lines)
            problems << QStringLiteral("kept total of %1: %2 in %3 lines kept, %4 in %5 lines in the book")
                            .arg(code, b.balance.toString())
                            .arg(b.lines)
                            .arg(a.balance.toString())
                            .arg(a.lines);
    }
    return problems;
}

} // namespace BookCheck
