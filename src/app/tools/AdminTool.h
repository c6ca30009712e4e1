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

    // The database named by `option`, checked by the one rule for names (so that no command ever reaches
    // outside its data folder); throws DbError. Every command that takes a database name reads it here.
    QString databaseName(const QString &option = QStringLiteral("name")) const;
    // Where the command works: the settings' connection for --type/--server, the database of --name when
    // `needDatabase`, and the --port/--login overrides.
    ConnectionParams connection(bool needDatabase) const;
    // A password from the file named by `fileOption`, else from the terminal without echo or from
    // standard input: the first line, whole. What cannot be a password (a NUL, text that is not UTF-8,
    // more than a password box holds) is refused the same way on every path.
    QString readPassword(const QString &fileOption, const QString &prompt) const;
    static QString passwordFromLine(QByteArray line);
    static constexpr int MaxPasswordLength = 32767; // what a password box of the windows holds
    static constexpr qint64 MaxPasswordLineBytes = 4 * MaxPasswordLength + 2;
    int fail(const QString &message);

    QCommandLineParser parser_;
    QTextStream out_;
    QTextStream err_;
};
