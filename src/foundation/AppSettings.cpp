/*
 * Reads and writes the program's settings in one INI file whose path is fixed when the object is
 * made. Each call opens the file anew through QSettings, so no state is held but the path and a
 * write is seen by the next read. Most getters go through value(), which turns a comma list back
 * into text. connectionFor() fills ConnectionParams from the section for the server type and
 * throws DbError when ConnectionParams::problem() finds them unusable. Data folders and the logo
 * are looked for under the standard data folder, which VELMORA_DATA can replace.
 */
#include "foundation/AppSettings.h"

#include "foundation/DbError.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace {

QString standardIniPath()
{
    // A non-empty VELMORA_CONFIG wins; an empty or unset one falls back to velmora.ini in the
    // generic configuration folder.
    const QString fromEnvironment = qEnvironmentVariable("VELMORA_CONFIG");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)).filePath(QStringLiteral("velmora.ini"));
}

// The CA file used for ONLINE when the settings name no sslrootcert.
const QString SystemCaFile = QStringLiteral("/etc/ssl/certs/ca-certificates.crt");

} // namespace

AppSettings::AppSettings() : path_(standardIniPath()) {}

AppSettings::AppSettings(const QString &iniPath) : path_(iniPath) {}

QString AppSettings::value(const QString &key, const QString &fallback) const
{
    QSettings settings(path_, QSettings::IniFormat);
    const QVariant v = settings.value(key, fallback);
    // The INI reader turns an unquoted value with commas ("12 Main Road, Jeddah") into a list.
    if (v.typeId() == QMetaType::QStringList)
        return v.toStringList().join(QStringLiteral(", "));
    return v.toString();
}

void AppSettings::setValue(const QString &key, const QString &value)
{
    // The file may hold the hosted server's password: one the program makes is its owner's alone
    // (a rewrite keeps the permissions the file has).
    if (!QFileInfo::exists(path_)) {
        // The folder and an empty file are made first, so the file exists with owner-only
        // permissions before QSettings writes the value into it.
        QDir().mkpath(QFileInfo(path_).absolutePath());
        QFile file(path_);
        if (file.open(QIODevice::WriteOnly))
            file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    }
    QSettings settings(path_, QSettings::IniFormat);
    settings.setValue(key, value);
}

ServerType AppSettings::defaultServerType() const
{
    ServerType type = ServerType::Local;
    // serverTypeFromName writes only on a match, so a missing or unknown name leaves Local. The
    // match ignores case and surrounding spaces, so "offline" is accepted.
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
    // The standard folder always comes first. Blank entries and repeats are dropped and the
    // remaining order is kept, so "/srv/velmora, , /srv/velmora" adds /srv/velmora once.
    QStringList folders{standardDataFolder()};
    // "folders=/srv/velmora, /mnt/shared/velmora": the INI list form (a ';' would start a comment).
    const QStringList extra = QSettings(path_, QSettings::IniFormat).value(QStringLiteral("local/folders")).toStringList();
    for (const QString &entry : extra) {
        const QString folder = entry.trimmed();
        if (!folder.isEmpty() && !folders.contains(folder))
            folders << folder;
    }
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
    // LOCAL uses only the trimmed folder and database. OFFLINE keeps the server box and takes its
    // port and user from [offline]. ONLINE ignores the server box for the configured host and adds
    // a password and TLS settings.
    switch (type) {
    case ServerType::Local:
        break;
    case ServerType::Offline:
        // A port text that is no whole number from 1 to 65535 throws DbError naming this setting.
        p.port = portFromText(value(QStringLiteral("offline/port"), QStringLiteral("5432")),
                              QStringLiteral("The settings' [offline] port"));
        p.user = value(QStringLiteral("offline/user"));
        break;
    case ServerType::Online:
        p.server = hostedServerAddress();
        p.port = portFromText(value(QStringLiteral("online/port"), QStringLiteral("5432")),
                              QStringLiteral("The settings' [online] port"));
        p.user = value(QStringLiteral("online/user"));
        p.password = value(QStringLiteral("online/password"));
        p.sslMode = value(QStringLiteral("online/sslmode"), QStringLiteral("verify-full")).trimmed();
        // Without a CA file of its own, the server's certificate is checked against the system's
        // certificate authorities.
        p.sslRootCert = value(QStringLiteral("online/sslrootcert"), SystemCaFile).trimmed();
        break;
    }
    // problem() is checked here too, so a refused sslmode is reported when the connection is built
    // rather than only when it is opened.
    if (const QString problem = p.problem(); !problem.isEmpty())
        throw DbError(problem);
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
    // Beside the program first, then the data folder; the first existing file wins.
    const QStringList candidates{QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Logo.jpg")),
                                 QDir(standardDataFolder()).filePath(QStringLiteral("Logo.jpg"))};
    for (const QString &candidate : candidates)
        if (QFileInfo::exists(candidate))
            return candidate;
    return {};
}
