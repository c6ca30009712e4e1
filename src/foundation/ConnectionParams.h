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
    // ONLINE: "verify-full" (certificate and host name checked) or "verify-ca"; nothing weaker is opened.
    QString sslMode;
    QString sslRootCert; // the CA file the server's certificate is checked against

    bool isSqlite() const { return type == ServerType::Local; }
    // LOCAL: the database file, <folder>/<database>.sqlite
    QString filePath() const;
    // The same server with another database (for PostgreSQL's maintenance database "postgres").
    ConnectionParams withDatabase(const QString &name) const;
    // What makes these parameters unsafe or unusable (an ONLINE connection without a verified
    // certificate, a port out of range), as a message for the user; empty when they may be opened.
    QString problem() const;
};

// Account-year databases are named "Velmora" followed by letters, digits, "_" or "-" (at most 63 in all,
// PostgreSQL's limit), so a name is always safe as a file name and as a quoted identifier, and a LOCAL
// database never lies outside its folder.
bool isValidDatabaseName(const QString &name);
// The one check every entry point applies to a database name it was given: throws DbError with the rule
// when the name breaks it.
void requireValidDatabaseName(const QString &name);

// A port number typed in the settings or on a command line; throws DbError naming `where` when the text
// is not a whole number from 1 to 65535 (a port of 0 would quietly mean libpq's default).
int portFromText(const QString &text, const QString &where);

// "sslmode=verify-full sslrootcert='/etc/ssl/ca.pem'": a libpq keyword value, quoted so that spaces,
// quotes and backslashes in the value stay in it.
QString libpqOption(const QString &keyword, const QString &value);
