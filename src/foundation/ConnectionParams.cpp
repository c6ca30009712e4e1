/*
 * Helpers around ConnectionParams: server type names both ways, the openability check problem(),
 * port parsing, the database-name rule and libpq option quoting. Both portFromText() and
 * requireValidDatabaseName() throw DbError with a message meant for the user. problem() returns
 * its message instead, so callers decide when to throw.
 */
#include "foundation/ConnectionParams.h"

#include "foundation/DbError.h"

#include <QDir>
#include <QRegularExpression>

QString serverTypeName(ServerType type)
{
    switch (type) {
    case ServerType::Local: return QStringLiteral("LOCAL");
    case ServerType::Offline: return QStringLiteral("OFFLINE");
    case ServerType::Online: return QStringLiteral("ONLINE");
    }
    return {};
}

// A name is trimmed and upper-cased before matching, so " online " gives Online. An unknown name
// leaves *type as it was and returns false.
bool serverTypeFromName(const QString &name, ServerType *type)
{
    const QString upper = name.trimmed().toUpper();
    for (ServerType t : {ServerType::Local, ServerType::Offline, ServerType::Online}) {
        if (upper == serverTypeName(t)) {
            *type = t;
            return true;
        }
    }
    return false;
}

QString ConnectionParams::filePath() const
{
    // Server "/srv/velmora" with database "VelmoraMain" gives "/srv/velmora/VelmoraMain.sqlite".
    return QDir(server).filePath(database + QStringLiteral(".sqlite"));
}

ConnectionParams ConnectionParams::withDatabase(const QString &name) const
{
    ConnectionParams p = *this;
    p.database = name;
    return p;
}

QString ConnectionParams::problem() const
{
    // An SQLite file has no port or TLS to check.
    if (isSqlite())
        return {};
    if (port < 1 || port > 65535)
        return QStringLiteral("The port of the server %1 must be a number from 1 to 65535").arg(server);
    // The hosted server is reached over the internet: a connection that does not check the server's
    // certificate and name would hand the login and the books to whoever answers in its place.
    if (type == ServerType::Online && sslMode != QLatin1String("verify-full") && sslMode != QLatin1String("verify-ca"))
        return QStringLiteral("The hosted server is opened only over TLS with its certificate verified: sslmode \"%1\" in the "
                              "settings' [online] section is refused; use verify-full (the default) and name the CA file "
                              "with sslrootcert")
            .arg(sslMode);
    // The driver splits its options at ';', so such a file name would be cut.
    if (sslRootCert.contains(u';'))
        return QStringLiteral("The CA file named by sslrootcert in the settings may not hold \";\": %1").arg(sslRootCert);
    return {};
}

int portFromText(const QString &text, const QString &where)
{
    bool ok = false;
    // toInt fails on "" or "12a", so both throw, as does "0". " 5432 " passes once it is trimmed.
    const int port = text.trimmed().toInt(&ok);
    if (!ok || port < 1 || port > 65535)
        throw DbError(QStringLiteral("%1 \"%2\" is not a port number (1 to 65535)").arg(where, text));
    return port;
}

bool isValidDatabaseName(const QString &name)
{
    // "Velmora" is 7 characters plus at most 56 more, which makes 63.
    static const QRegularExpression pattern(QStringLiteral("^Velmora[A-Za-z0-9_-]{0,56}$"));
    return pattern.match(name).hasMatch();
}

void requireValidDatabaseName(const QString &name)
{
    if (!isValidDatabaseName(name))
        throw DbError(QStringLiteral("A database name begins with \"Velmora\" followed by letters, digits, \"_\" or \"-\": %1")
                          .arg(QString(name).replace(QChar(0), QStringLiteral("\\0"))));
}

QString libpqOption(const QString &keyword, const QString &value)
{
    QString quoted = value;
    // Backslashes are doubled before quotes are escaped, so the backslashes added for quotes are
    // not doubled again: a'b becomes 'a\'b'.
    quoted.replace(u'\\', QStringLiteral("\\\\")).replace(u'\'', QStringLiteral("\\'"));
    return keyword + QStringLiteral("='") + quoted + u'\'';
}
