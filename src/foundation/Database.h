#pragma once

#include "foundation/ConnectionParams.h"
#include "foundation/DbError.h"

#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

#include <functional>

class Transaction;

// The only class that talks to Qt SQL. Every statement is prepared and every value bound; failures
// throw DbError. One Database is one connection: SQLite (type LOCAL) or PostgreSQL (OFFLINE, ONLINE).
class Database
{
public:
    // AccountYear opens an existing account-year database; Create also makes a new SQLite file (on
    // PostgreSQL the creator makes the database first); Maintenance opens PostgreSQL's "postgres".
    enum class Open { AccountYear, Create, Maintenance };

    // Opens the connection; an account-year connection also gets its private scratch voucher table.
    // A missing account-year database throws "no database named X in Y" and creates nothing.
    explicit Database(const ConnectionParams &params, Open mode = Open::AccountYear);
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    const ConnectionParams &params() const { return params_; }
    // Opens the same database again after the connection was lost. An open transaction and the scratch
    // lines of the lost connection are gone with it; windows keep using this same object.
    void reconnect();
    bool isSqlite() const { return params_.isSqlite(); }
    bool isPostgres() const { return !params_.isSqlite(); }
    QSqlDatabase handle() const;
    bool inTransaction() const { return inTransaction_; }

    // Runs one statement with bound values (positional "?" placeholders) and returns the positioned-before-
    // first query. Forward-only: read it once.
    QSqlQuery exec(const QString &sql, const QVariantList &values = {}) const;
    // The first column of the first row, or an invalid QVariant when no row came back.
    QVariant scalar(const QString &sql, const QVariantList &values = {}) const;
    // One prepared statement run for many rows (one round trip per row, but no re-parsing).
    void execBatch(const QString &sql, const QVariantList &columns) const;
    // A statement that cannot be prepared (CREATE DATABASE, DROP DATABASE, SET ...) and takes no values.
    void execUtility(const QString &sql) const;
    // A file of statements, each ending with ";" at the end of a line, lines starting "--" skipped.
    void runScript(const QString &text) const;

    // Runs `action` in one transaction and commits it; on PostgreSQL a serialization failure or deadlock
    // runs it again, a bounded number of times, before the error is thrown. Inside an open transaction
    // the action simply joins it.
    void transact(const std::function<void()> &action);

    // Dialect helpers for the few places where the two backends differ.
    // A LIKE pattern matching values that contain `text` literally ('%' and '_' typed by the user
    // match themselves). Use it with likeContainsSql().
    static QString containsPattern(const QString &text);
    // "<expr> LIKE ? ESCAPE '\'", case-insensitive on both backends.
    QString likeContainsSql(const QString &expression) const;
    // "<column>" in plain code-point order on both backends, for ORDER BY of names.
    QString textOrder(const QString &column) const;
    // An SQL expression giving the shortest plain decimal text of an amount column held in
    // ten-thousandths (12345000 -> '1234.5').
    QString moneyTextSql(const QString &column) const;

    // The account-year databases of a server (names beginning with "Velmora", in name order). In a data
    // folder only files that are SQLite databases holding the program's tables count: an empty or foreign
    // file named Velmora*.sqlite is left out.
    static QStringList listDatabases(const ConnectionParams &server);
    // "no database named X in Y", the one message for a database that is not there.
    static QString missingText(const ConnectionParams &params);

private:
    friend class Transaction;
    void open();
    // The error of a failed statement, marked as a lost connection when the connection's own state says
    // so whatever the driver's text.
    DbError failure(const QString &action, const QSqlError &error) const;
    bool connectionBroken() const;
    void begin();
    void commit();
    void rollback() noexcept;
    QString connectionName_;
    ConnectionParams params_;
    Open mode_;
    bool inTransaction_ = false;
    // Writes are prepared once per connection and reused: on PostgreSQL a fresh prepare costs two more
    // round trips (PREPARE and DEALLOCATE) for every statement. Reads are never shared, because a caller
    // may still be reading one result while it runs the same query again.
    mutable QHash<QString, QSqlQuery> prepared_;
};
