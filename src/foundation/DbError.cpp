#include "foundation/DbError.h"

DbError::DbError(const QString &what, const QString &driverText, const QString &sqlState)
    : std::runtime_error((driverText.isEmpty() ? what : what + QStringLiteral(": ") + driverText).toStdString()),
      action_(what), driverText_(driverText), sqlState_(sqlState)
{
}

DbError DbError::fromSql(const QString &action, const QSqlError &error)
{
    QString text = error.databaseText().trimmed();
    if (text.isEmpty())
        text = error.driverText().trimmed();
    return DbError(action, text, error.nativeErrorCode());
}

QString DbError::message() const
{
    return QString::fromStdString(what());
}

bool DbError::isRetryable() const
{
    return sqlState_ == QLatin1String("40001") || sqlState_ == QLatin1String("40P01");
}

bool DbError::isUniqueViolation() const
{
    // PostgreSQL says 23505; SQLite's extended codes 2067 (UNIQUE) and 1555 (PRIMARY KEY), or its text.
    return sqlState_ == QLatin1String("23505") || sqlState_ == QLatin1String("2067")
        || sqlState_ == QLatin1String("1555") || driverText_.contains(QLatin1String("UNIQUE constraint failed"));
}

bool DbError::isConnectionLost() const
{
    // Class 08 is "connection exception"; 57P01-57P03 are the server shutting the session down. A
    // connection that broke mid-statement often reports no SQLSTATE at all, only libpq's text, or nothing.
    if (connectionLost_ || sqlState_.startsWith(QLatin1String("08")) || sqlState_ == QLatin1String("57P01")
        || sqlState_ == QLatin1String("57P02") || sqlState_ == QLatin1String("57P03"))
        return true;
    return driverText_.contains(QLatin1String("server closed the connection"))
        || driverText_.contains(QLatin1String("no connection to the server"))
        || driverText_.contains(QLatin1String("terminating connection"))
        || driverText_.contains(QLatin1String("connection to server"));
}
