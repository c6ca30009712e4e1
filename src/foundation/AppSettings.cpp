#include "foundation/AppSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace {

QString standardIniPath()
{
    const QString fromEnvironment = qEnvironmentVariable("VELMORA_CONFIG");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)).filePath(QStringLiteral("velmora.ini"));
}

} // namespace

AppSettings::AppSettings() : path_(standardIniPath()) {}

AppSettings::AppSettings(const QString &iniPath) : path_(iniPath) {}

QString AppSettings::value(const QString &key, const QString &fallback) const
{
    QSettings settings(path_, QSettings::IniFormat);
    return settings.value(key, fallback).toString();
}

void AppSettings::setValue(const QString &key, const QString &value)
{
    QSettings settings(path_, QSettings::IniFormat);
    settings.setValue(key, value);
}

ServerType AppSettings::defaultServerType() const
{
    ServerType type = ServerType::Local;
    serverTypeFromName(value(QStringLiteral("connection/type"), QStringLiteral("LOCAL")), &type);
    return type;
}

void AppSettings::setDefaultServerType(ServerType type)
{
    setValue(QStringLiteral("connection/type"), serverTypeName(type));
}

QString AppSettings::standardDataFolder()
{
    const QString fromEnvironment = qEnvironmentVariable("VELMORA_DATA");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)).filePath(QStringLiteral("velmora"));
}

QStringList AppSettings::dataFolders() const
{
    QStringList folders{standardDataFolder()};
    const QStringList extra = value(QStringLiteral("local/folders")).split(u';', Qt::SkipEmptyParts);
    for (const QString &folder : extra)
        if (!folders.contains(folder.trimmed()))
            folders << folder.trimmed();
    return folders;
}

QString AppSettings::hostedServerAddress() const
{
    return value(QStringLiteral("online/host"));
}

ConnectionParams AppSettings::connectionFor(ServerType type, const QString &server, const QString &database) const
{
    ConnectionParams p;
    p.type = type;
    p.server = server.trimmed();
    p.database = database.trimmed();
    switch (type) {
    case ServerType::Local:
        break;
    case ServerType::Offline:
        p.port = value(QStringLiteral("offline/port"), QStringLiteral("5432")).toInt();
        p.user = value(QStringLiteral("offline/user"));
        break;
    case ServerType::Online:
        p.server = hostedServerAddress();
        p.port = value(QStringLiteral("online/port"), QStringLiteral("5432")).toInt();
        p.user = value(QStringLiteral("online/user"));
        p.password = value(QStringLiteral("online/password"));
        p.sslMode = value(QStringLiteral("online/sslmode"), QStringLiteral("require"));
        break;
    }
    return p;
}

CompanyDetails AppSettings::company() const
{
    CompanyDetails c;
    c.name = value(QStringLiteral("company/name"));
    c.address = value(QStringLiteral("company/address"));
    c.phone = value(QStringLiteral("company/phone"));
    c.email = value(QStringLiteral("company/email"));
    c.supplierName = value(QStringLiteral("supplier/name"), QStringLiteral("Velmora Soft"));
    c.supplierContact = value(QStringLiteral("supplier/contact"));
    return c;
}

QString AppSettings::logoPath() const
{
    const QStringList candidates{QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Logo.jpg")),
                                 QDir(standardDataFolder()).filePath(QStringLiteral("Logo.jpg"))};
    for (const QString &candidate : candidates)
        if (QFileInfo::exists(candidate))
            return candidate;
    return {};
}
