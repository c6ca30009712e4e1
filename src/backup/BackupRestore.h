#pragma once

#include "backup/BackupArchive.h"
#include "foundation/ConnectionParams.h"
#include "foundation/Verdict.h"

#include <QDateTime>
#include <QString>

// Backing up an account-year database to a backup file, restoring a set of it as a new database, and
// dropping a database. It works on its own connection (or tool) to the database named by the parameters,
// never on the connection the windows use, so it may run while other workstations keep writing.
//
// LOCAL: a consistent copy of the open SQLite file (VACUUM INTO reads one snapshot while other
// connections go on writing), which must pass PRAGMA integrity_check before it is archived. OFFLINE and
// ONLINE: pg_dump in its custom format, run with the connection's own host, port, login and TLS mode; a
// password goes to the child in its environment, never on a command line. The dump must be listable by
// pg_restore before it is archived.
//
// Every operation answers with a verdict: success only once the file is complete and checked; a failure
// (folder not writable, disk full, server gone, damaged file) with a message saying what went wrong,
// leaving no partial file and nothing half made.
class BackupRestore
{
public:
    explicit BackupRestore(const ConnectionParams &database) : params_(database) {}

    // Writes a backup set of the database to `file`: a new backup file, or one more set in an existing
    // one. `written`, when given, receives the set.
    Verdict backupToFile(const QString &file, BackupSet *written = nullptr) const;
    // Restores set `setNumber` of `file` (0: the newest) as the new database `newName` in the same folder
    // or on the same server. An existing database is never written over.
    Verdict restoreFromFile(const QString &file, const QString &newName, int setNumber = 0) const;
    // Removes the database for good.
    Verdict dropDatabase() const;

    // Where the safety backup taken before end-year processing or the removal of data goes: beside the
    // database file for LOCAL, in the program's data folder for a server; named after the database, what
    // is about to happen and the moment.
    static QString safetyBackupPath(const ConnectionParams &database, const QString &purpose,
                                    const QDateTime &when = QDateTime::currentDateTime());

private:
    ConnectionParams params_;
};
