#pragma once

#include <QSqlError>
#include <QString>
#include <stdexcept>

// The one exception of the data layer: what failed, the driver's own text and, on PostgreSQL, the
// SQLSTATE, so callers can tell a retryable conflict from a real fault.
class DbError : public std::runtime_error
{
public:
    DbError(const QString &what, const QString &driverText = {}, const QString &sqlState = {});
    static DbError fromSql(const QString &action, const QSqlError &error);

    QString action() const { return action_; }
    QString driverText() const { return driverText_; }
    QString sqlState() const { return sqlState_; }
    // "action: driver text", for messages.
    QString message() const;
    // Serialization failure or deadlock on PostgreSQL: the whole action may simply be run again.
    bool isRetryable() const;
    // The connection to the server is gone (server restarted, network down, session terminated): the
    // statement never ran, and the connection must be opened again before anything else can run.
    bool isConnectionLost() const;
    // Said by the connection itself when the driver's text does not tell (a broken connection may give
    // none): its state shows that it is gone.
    void markConnectionLost() { connectionLost_ = true; }
    // A UNIQUE or primary key clash (another workstation inserted the same key first).
    bool isUniqueViolation() const;

private:
    QString action_;
    QString driverText_;
    QString sqlState_;
    bool connectionLost_ = false;
};
