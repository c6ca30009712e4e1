#pragma once

#include "foundation/ConnectionParams.h"

#include <QString>
#include <QStringList>

// The company's details printed at the top of every report.
struct CompanyDetails
{
    QString name, address, phone, email;
    QString supplierName;    // VSCompanyName: who supplies the program
    QString supplierContact; // VSContact
};

// The program's few settings, from one INI file (velmora.ini in the standard configuration folder, or
// the file named by VELMORA_CONFIG). Every setting has a working default, so no file is needed at all.
// Passwords and addresses of servers live here, never in the code.
class AppSettings
{
public:
    AppSettings();                          // the standard file
    explicit AppSettings(const QString &iniPath);

    QString path() const { return path_; }

    ServerType defaultServerType() const;
    void setDefaultServerType(ServerType type);
    // The program's own data folder followed by the folders the settings name in [local] folders, an INI
    // list: "folders=/srv/velmora, /mnt/shared/velmora" (quotes around a folder whose name has a comma).
    QStringList dataFolders() const;
    static QString standardDataFolder();

    // The connection for a chosen type, server box text and database; fills port, login and TLS mode.
    // Throws DbError naming the setting when the settings make it unusable or unsafe (a port that is no
    // number, an ONLINE connection without a verified certificate).
    ConnectionParams connectionFor(ServerType type, const QString &server, const QString &database) const;
    QString hostedServerAddress() const;

    CompanyDetails company() const;
    QString logoPath() const; // Logo.jpg beside the program or in the data folder; empty when none

    QString value(const QString &key, const QString &fallback = {}) const;
    void setValue(const QString &key, const QString &value);

private:
    QString path_;
};
