#pragma once

#include <QString>
#include <QStringList>

// Where an account-year database lives. LOCAL is an SQLite file in a data folder; OFFLINE a PostgreSQL
// server on the office network reached with the operating-system account; ONLINE the hosted PostgreSQL
// server reached over TLS with a login.
enum class ServerType { Local, Offline, Online };

QString serverTypeName(ServerType type);                  // "LOCAL", "OFFLINE", "ONLINE"
bool serverTypeFromName(const QString &name, ServerType *type);

struct ConnectionParams
{
    ServerType type = ServerType::Local;
    QString server;   // LOCAL: the data folder; otherwise the host name or address
    QString database; // the account-year database, "Velmora..."
    int port = 5432;
    QString user;     // empty: libpq's default (the operating-system account)
    QString password;
    QString sslMode;  // ONLINE: "require" or stricter

    bool isSqlite() const { return type == ServerType::Local; }
    // LOCAL: the database file, <folder>/<database>.sqlite
    QString filePath() const;
    // The same server with another database (for PostgreSQL's maintenance database "postgres").
    ConnectionParams withDatabase(const QString &name) const;
};

// Account-year databases are named "Velmora" followed by letters, digits, "_" or "-" (at most 63 in all,
// PostgreSQL's limit), so a name is always safe as a file name and as a quoted identifier.
bool isValidDatabaseName(const QString &name);
