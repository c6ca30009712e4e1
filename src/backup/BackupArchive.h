#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

// One backup set of a backup file: a copy of one database at one moment.
struct BackupSet
{
    int number = 0;     // 1 for the first set written to the file, counting up
    QString database;   // the database it was taken from
    QString kind;       // "sqlite" (a copy of the file) or "postgres" (pg_dump custom format)
    QDateTime created;  // UTC
    QString dataEntry;  // the archive entry holding the copy
    qint64 size = 0;
    QByteArray sha256;  // hex digest of the copy

    static constexpr const char *Sqlite = "sqlite";
    static constexpr const char *Postgres = "postgres";
};

// A backup file: a tar archive of backup sets, each a folder "set-0001/" holding "manifest.json" and the
// copy itself. The file is never changed in place: adding a set writes a whole new archive beside it (the
// earlier sets copied, the new one added), reads it back to check every entry, and only then puts it in
// the old file's place with one rename. A failure at any moment therefore leaves the old file exactly as
// it was (or no file at all) and no partial file behind. Every failure throws DbError with a message fit
// for the user.
class BackupArchive
{
public:
    explicit BackupArchive(const QString &path) : path_(path) {}

    const QString &path() const { return path_; }
    // The sets of the file, oldest first; none for a file that does not exist or is empty. A file that is
    // not a backup file is refused rather than read as one.
    QList<BackupSet> sets() const;
    // The set numbered `number`, or the newest when `number` is 0.
    BackupSet find(int number) const;
    // Adds the file `dataFile` as a new set of `kind` taken from `database` and returns it.
    BackupSet addSet(const QString &database, const QString &kind, const QString &dataFile);
    // Writes the copy of `set` to the file `target` (replacing what it holds) and checks its digest.
    void extract(const BackupSet &set, const QString &target) const;

private:
    QString path_;
};
