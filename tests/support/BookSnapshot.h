#pragma once

#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

class Database;

// Every row of every table of a database, as text, so that two moments or two databases can be compared
// exactly: a failed or killed action must leave each row as it was, a restored database must hold the
// same rows as the one backed up.
class BookSnapshot
{
public:
    // With the next number of every PostgreSQL sequence too (a restored database must go on numbering where
    // the original stood). Not for comparing before and after a rollback: PostgreSQL never takes back a
    // number handed out, so a rolled-back insert leaves a harmless gap.
    enum class Sequences { Ignore, Compare };

    explicit BookSnapshot(Database &db, Sequences sequences = Sequences::Ignore);

    // Empty when both hold the same rows; otherwise the first few differences, for the test's message.
    QString differenceFrom(const BookSnapshot &other) const;
    qsizetype rowCount(const QString &table) const { return tables_.value(table.toLower()).size(); }

private:
    QMap<QString, QStringList> tables_; // lower-case table name -> its rows, sorted
};

// The running account totals the book's triggers keep agree with the lines: every account's kept balance
// is the sum of its lines, and an account in `gone` (one that had lines before) that has none now shows
// no balance. Empty when they agree; otherwise what differs.
QString keptTotalsDisagreement(Database &db, const QSet<QString> &gone = {});
// The accounts (codes) that have lines in the book.
QSet<QString> accountsInBook(Database &db);
