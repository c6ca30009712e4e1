#pragma once

#include "foundation/ConnectionParams.h"

#include <QCommandLineParser>
#include <QStringList>
#include <QTextStream>

// velmora-admin: the command-line companion of whoever sets the program up. Each command reports a
// failure as one line on stderr and a non-zero exit, and leaves nothing half made.
class AdminTool
{
public:
    AdminTool();
    int run(const QStringList &arguments);

private:
    int createDb();
    int listDbs();
    int addUser();
    int setPassword();
    int demoData();
    int report();
    int usage(int code);

    ConnectionParams connection(bool needDatabase) const;
    QString readPassword(const QString &fileOption, const QString &prompt) const;
    int fail(const QString &message);

    QCommandLineParser parser_;
    QTextStream out_;
    QTextStream err_;
};
