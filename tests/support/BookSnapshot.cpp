/*
 * Takes a snapshot of a database as text. For each base table it renders every row as one string,
 * sorts the list and stores it under the lower-cased table name; on PostgreSQL it also records
 * sequence positions when asked. Two snapshots are compared purely in memory, so the database may
 * change freely between them. The two free functions check the balances kept by the triggers, read
 * through VoucherBook, against fresh sums of the tblPartyBalance lines.
 */
#include "support/BookSnapshot.h"

#include "accounts/VoucherBook.h"
#include "foundation/Database.h"

#include <QSqlRecord>

namespace {

// Base tables in name order: from sqlite_master on SQLite, otherwise from the public schema of
// information_schema.
QStringList tablesOf(Database &db)
{
    QStringList names;
    QSqlQuery q = db.exec(db.isSqlite() ? QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name")
                                        : QStringLiteral("SELECT table_name FROM information_schema.tables "
                                                         "WHERE table_schema = 'public' AND table_type = 'BASE TABLE' ORDER BY table_name"));
    while (q.next())
        names << q.value(0).toString();
    return names;
}

// A NULL becomes "<null>" so it differs from an empty string; for example the values 7, NULL, AB
// give "7|<null>|AB".
QString rowText(const QSqlQuery &q, int columns)
{
    QStringList values;
    for (int i = 0; i < columns; ++i) {
        const QVariant v = q.value(i);
        values << (v.isNull() ? QStringLiteral("<null>") : v.toString());
    }
    return values.join(u'|');
}

} // namespace

BookSnapshot::BookSnapshot(Database &db, Sequences sequences)
{
    for (const QString &table : tablesOf(db)) {
        QSqlQuery q = db.exec(QStringLiteral("SELECT * FROM ") + table);
        const int columns = q.record().count();
        QStringList rows;
        while (q.next())
            rows << rowText(q, columns);
        // Sorted so that the order in which the database returns rows does not matter; repeated
        // rows stay as separate entries.
        rows.sort();
        tables_.insert(table.toLower(), rows);
    }
    if (db.isPostgres() && sequences == Sequences::Compare) {
        QSqlQuery q = db.exec(QStringLiteral("SELECT sequencename, last_value FROM pg_sequences WHERE schemaname = 'public'"));
        QStringList rows;
        while (q.next())
            rows << rowText(q, 2);
        rows.sort();
        tables_.insert(QStringLiteral("<sequences>"), rows);
    }
}

QString BookSnapshot::differenceFrom(const BookSnapshot &other) const
{
    QStringList out;
    // The union of both sides' tables: a table missing on one side is compared as an empty list,
    // since value() of an absent key gives one.
    const auto keys = QSet<QString>(tables_.keyBegin(), tables_.keyEnd()) | QSet<QString>(other.tables_.keyBegin(), other.tables_.keyEnd());
    for (const QString &table : keys) {
        const QStringList mine = tables_.value(table), theirs = other.tables_.value(table);
        if (mine == theirs)
            continue;
        // Sets are used only for listing the differing rows: when two lists differ just by a
        // repeated row, the heading shows both counts and no row follows.
        const QSet<QString> a(mine.begin(), mine.end()), b(theirs.begin(), theirs.end());
        out << QStringLiteral("%1: %2 rows against %3").arg(table).arg(mine.size()).arg(theirs.size());
        // At most three rows each way, in no particular order.
        for (const QString &row : (a - b).values().mid(0, 3))
            out << QStringLiteral("  only here:  ") + row;
        for (const QString &row : (b - a).values().mid(0, 3))
            out << QStringLiteral("  only there: ") + row;
    }
    return out.join(u'\n');
}

QSet<QString> accountsInBook(Database &db)
{
    QSet<QString> codes;
    QSqlQuery q = db.exec(QStringLiteral("SELECT DISTINCT PartyCode FROM tblPartyBalance"));
    while (q.next())
        codes.insert(q.value(0).toString());
    return codes;
}

QString keptTotalsDisagreement(Database &db, const QSet<QString> &gone)
{
    // Read whole before the kept totals are asked: one connection runs one query at a time.
    QMap<QString, Money> sums;
    QSqlQuery q = db.exec(QStringLiteral("SELECT PartyCode, SUM(PartyBalance) FROM tblPartyBalance GROUP BY PartyCode"));
    while (q.next())
        sums.insert(q.value(0).toString(), Money::fromDb(q.value(1)));
    QStringList out;
    VoucherBook book(db);
    const QSet<QString> seen(sums.keyBegin(), sums.keyEnd());
    for (auto it = sums.cbegin(); it != sums.cend(); ++it) {
        const QString &code = it.key();
        const Money lines = it.value();
        const std::optional<Money> kept = book.accountBalance(code);
        if (!kept || *kept != lines)
            out << QStringLiteral("%1: lines %2, kept %3").arg(code, lines.toString(), kept ? kept->toString() : QStringLiteral("none"));
    }
    // Accounts that had lines before and have none now: any kept balance, even zero, is reported.
    for (const QString &code : gone - seen)
        if (const std::optional<Money> kept = book.accountBalance(code))
            out << QStringLiteral("%1: no lines, kept %2").arg(code, kept->toString());
    return out.join(u'\n');
}
