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
    // The program's own data folder (created on demand) followed by any folders the settings name.
    QStringList dataFolders() const;
    static QString standardDataFolder();

    // The connection for a chosen type, server box text and database; fills port, login and TLS mode.
    ConnectionParams connectionFor(ServerType type, const QString &server, const QString &database) const;
    QString hostedServerAddress() const;

    CompanyDetails company() const;
    QString logoPath() const; // Logo.jpg beside the program or in the data folder; empty when none

    QString value(const QString &key, const QString &fallback = {}) const;
    void setValue(const QString &key, const QString &value);

private:
    QString path_;
};
