#include "foundation/ConnectionParams.h"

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
    return QDir(server).filePath(database + QStringLiteral(".sqlite"));
}

ConnectionParams ConnectionParams::withDatabase(const QString &name) const
{
    ConnectionParams p = *this;
    p.database = name;
    return p;
}

bool isValidDatabaseName(const QString &name)
{
    static const QRegularExpression pattern(QStringLiteral("^Velmora[A-Za-z0-9_-]{0,56}$"));
    return pattern.match(name).hasMatch();
}
