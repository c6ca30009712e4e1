#pragma once

#include "foundation/ConnectionParams.h"

class QCommandLineParser;
class QTextStream;

// The backup commands of velmora-admin: backup, restore (into a new database only) and drop-db. Kept apart
// from the setting-up commands; a failure throws DbError with the message the tool prints.
class BackupCommands
{
public:
    BackupCommands(const QCommandLineParser &parser, QTextStream &out) : parser_(parser), out_(out) {}

    int backup(const ConnectionParams &database);
    int restore(const ConnectionParams &server);
    int dropDb(const ConnectionParams &database);

private:
    QString backupFile() const;

    const QCommandLineParser &parser_;
    QTextStream &out_;
};
