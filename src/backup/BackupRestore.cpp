/*
 * Backs up, restores and drops account-year databases, either as SQLite files or as PostgreSQL
 * databases reached through pg_dump and pg_restore. Each public method turns any DbError into a
 * refused Verdict whose message is prefixed with the operation. A backup makes an empty temporary
 * file beside the target, fills it with VACUUM INTO or pg_dump, verifies it, and only then passes
 * it to BackupArchive::addSet. A restore picks the set with find() and extracts it to a temporary
 * file first. Only then does the new database become visible: by one rename for SQLite, or by a
 * single-transaction pg_restore into a freshly created database that is dropped again on failure.
 * The temporary files are QTemporaryFile objects that delete themselves when their owner goes out
 * of scope, on success as on a throw.
 */
#include "backup/BackupRestore.h"

#include "foundation/AppSettings.h"
#include "foundation/Database.h"

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <algorithm>
#include <memory>

namespace {

QString native(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// As for creating a database, the write bits are checked as well as access(): a folder made read-only is
// refused even for root, instead of being written to anyway.
void requireWritableFolder(const QString &folder)
{
    const QFileInfo info(folder);
    // A path that exists but is a plain file gets the same "does not exist" message as a missing
    // one.
    if (!info.exists() || !info.isDir())
        throw DbError(QStringLiteral("the folder %1 does not exist").arg(native(folder)));
    const auto writeBits = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
    if (!info.isWritable() || !(info.permissions() & writeBits))
        throw DbError(QStringLiteral("the folder %1 is not writable").arg(native(folder)));
}

QString quotedName(const QString &name)
{
    // Only a name that passes isValidDatabaseName is wrapped in double quotes. The result is
    // spliced into CREATE DATABASE and DROP DATABASE text, where no bound value can stand. Several
    // callers call this only for its check and discard the result.
    if (!isValidDatabaseName(name))
        throw DbError(QStringLiteral("a database name begins with \"Velmora\" followed by letters, digits, \"_\" or \"-\": %1").arg(name));
    return u'"' + name + u'"';
}

void removeSqliteFiles(const QString &path)
{
    // Removes the database file together with its WAL, shared-memory and rollback-journal
    // companions. A companion that does not exist just makes its remove fail, which is ignored
    // here.
    for (const QString &suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm"), QStringLiteral("-journal")})
        QFile::remove(path + suffix);
}

ConnectionParams sqliteFileParams(const QString &path)
{
    // For example, "/data/Y24.sqlite" gives server "/data" and database "Y24". completeBaseName
    // strips only the last suffix, so a dotted temporary name such as ".x.restoring-a1b2c3.sqlite"
    // keeps everything before ".sqlite".
    const QFileInfo info(path); // named *.sqlite, as ConnectionParams::filePath() expects
    ConnectionParams p;
    p.type = ServerType::Local;
    p.server = info.absolutePath();
    p.database = info.completeBaseName();
    return p;
}

// A copy is kept only when SQLite finds nothing wrong in it.
void checkSqliteCopy(const QString &path)
{
    QStringList problems;
    {
        // The connection lives in its own block, so it is closed before the -wal and -shm files
        // that opening the copy may leave behind are removed.
        Database copy(sqliteFileParams(path), Database::Open::Maintenance);
        QSqlQuery check = copy.exec(QStringLiteral("PRAGMA integrity_check"));
        while (check.next())
            problems << check.value(0).toString();
    }
    QFile::remove(path + QStringLiteral("-wal"));
    QFile::remove(path + QStringLiteral("-shm"));
    // A healthy file yields exactly one row, "ok". Otherwise there is one row per problem, and
    // only the first three go into the error's detail. A query that returns no rows at all also
    // counts as a failure.
    if (problems != QStringList{QStringLiteral("ok")})
        throw DbError(QStringLiteral("the copy failed its integrity check"), problems.mid(0, 3).join(QStringLiteral("; ")));
}

QString postgresTool(const QString &name)
{
    QString path = QStandardPaths::findExecutable(name);
    // Not on PATH: each version folder is searched instead. The numeric collation orders "9.6"
    // before "13" before "16", where a plain text sort would put "16" before "9.6". The reverse
    // walk tries the highest version first and stops at the first folder that holds the tool.
    // Without the folder the list is empty, and the error below is thrown.
    if (path.isEmpty()) {
        // Debian keeps the server's own tools under /usr/lib/postgresql/<version>/bin: take the newest.
        QStringList versions = QDir(QStringLiteral("/usr/lib/postgresql")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        QCollator numeric;
        numeric.setNumericMode(true);
        std::sort(versions.begin(), versions.end(), numeric);
        for (auto it = versions.crbegin(); it != versions.crend() && path.isEmpty(); ++it)
            path = QStandardPaths::findExecutable(name, {QStringLiteral("/usr/lib/postgresql/%1/bin").arg(*it)});
    }
    if (path.isEmpty())
        throw DbError(QStringLiteral("%1 is not installed (Debian package postgresql-client)").arg(name));
    return path;
}

// Runs pg_dump or pg_restore against the server of `p` as the program's own connection reaches it. The
// password travels in the child's environment, where no other user can read it (unlike a command line).
QString runPostgresTool(const ConnectionParams &p, const QString &tool, const QStringList &arguments)
{
    // The whole system environment is copied and then overridden. Where the user, password or TLS
    // mode is empty, any value the program's own environment already has for it is left in place.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PGHOST"), p.server);
    env.insert(QStringLiteral("PGPORT"), QString::number(p.port));
    env.insert(QStringLiteral("PGCONNECT_TIMEOUT"), QStringLiteral("10"));
    env.insert(QStringLiteral("PGAPPNAME"), QStringLiteral("velmora-backup"));
    if (!p.user.isEmpty())
        env.insert(QStringLiteral("PGUSER"), p.user);
    if (!p.password.isEmpty())
        env.insert(QStringLiteral("PGPASSWORD"), p.password);
    if (!p.sslMode.isEmpty())
        env.insert(QStringLiteral("PGSSLMODE"), p.sslMode);
    QProcess process;
    process.setProcessEnvironment(env);
    // --no-password makes the tool fail at once instead of waiting for a password prompt. Closing
    // the write channel gives the child end-of-input.
    process.start(postgresTool(tool), arguments + QStringList{QStringLiteral("--no-password")});
    if (!process.waitForStarted())
        throw DbError(QStringLiteral("%1 could not be started").arg(tool), process.errorString());
    process.closeWriteChannel();
    // No time limit: PGCONNECT_TIMEOUT bounds only the connection attempt, not a long dump or
    // restore.
    process.waitForFinished(-1);
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        QStringList lines = QString::fromLocal8Bit(process.readAllStandardError()).split(u'\n', Qt::SkipEmptyParts);
        if (lines.size() > 3)
            lines = lines.mid(lines.size() - 3);
        // Keeps the last three non-empty stderr lines joined into one line, for example the final
        // error a tool prints. When stderr is empty, QProcess's own error text is used.
        throw DbError(QStringLiteral("%1 failed").arg(tool), lines.isEmpty() ? process.errorString() : lines.join(u' '));
    }
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

void dumpPostgres(const ConnectionParams &p, const QString &target)
{
    // Called only for its name check, so a bad name is refused before pg_dump runs.
    quotedName(p.database);
    runPostgresTool(p, QStringLiteral("pg_dump"),
                    {QStringLiteral("--format=custom"), QStringLiteral("--file=") + target, QStringLiteral("--dbname=") + p.database});
    // A dump is kept only when pg_restore can read its table of contents.
    if (runPostgresTool(p, QStringLiteral("pg_restore"), {QStringLiteral("--list"), target}).trimmed().isEmpty())
        throw DbError(QStringLiteral("the dump of %1 is empty").arg(p.database));
}

// A temporary file in `folder`, made at once and left empty; removed again unless it is renamed.
std::unique_ptr<QTemporaryFile> emptyFileIn(const QString &folder, const QString &name)
{
    // QTemporaryFile replaces XXXXXX with unique characters. Opening creates the file at once, so
    // the name is taken. Closing keeps the file on disk but empty, and auto-removal stays on.
    auto file = std::make_unique<QTemporaryFile>(QDir(folder).filePath(name));
    if (!file->open())
        throw DbError(QStringLiteral("a file cannot be made in the folder %1").arg(native(folder)), file->errorString());
    file->close();
    return file;
}

void restoreSqlite(const BackupArchive &archive, const BackupSet &set, const ConnectionParams &target)
{
    if (set.kind != QLatin1String(BackupSet::Sqlite))
        throw DbError(QStringLiteral("backup set %1 holds a PostgreSQL database; restore it onto a server (OFFLINE or ONLINE)").arg(set.number));
    // The target name and folder are checked before anything is extracted.
    quotedName(target.database);
    requireWritableFolder(target.server);
    const QString path = target.filePath();
    if (QFileInfo::exists(path) || QFileInfo::exists(path + QStringLiteral("-wal")))
        throw DbError(QStringLiteral("the database %1 already exists in %2; a backup is restored into a new database")
                          .arg(target.database, native(target.server)));
    // Made in the target folder itself, so putting the database in place is a rename within one
    // folder. A failed extraction or integrity check throws, and the temporary file is deleted on
    // unwinding.
    auto copy = emptyFileIn(target.server, QStringLiteral(".%1.restoring-XXXXXX.sqlite").arg(target.database));
    archive.extract(set, copy->fileName());
    checkSqliteCopy(copy->fileName());
    // QFile::rename never replaces an existing file: a database of that name made meanwhile is kept.
    if (!QFile::rename(copy->fileName(), path))
        throw DbError(QStringLiteral("the database %1 cannot be put in place in %2").arg(target.database, native(target.server)));
    copy->setAutoRemove(false);
}

void restorePostgres(const BackupArchive &archive, const BackupSet &set, const ConnectionParams &target)
{
    if (set.kind != QLatin1String(BackupSet::Postgres))
        throw DbError(QStringLiteral("backup set %1 holds a LOCAL database; restore it into a data folder (LOCAL)").arg(set.number));
    const QString name = quotedName(target.database);
    // Extraction comes before connecting, so a set that fails its digest is refused before
    // anything is created on the server.
    auto dump = emptyFileIn(QDir::tempPath(), QStringLiteral("velmora-restore-XXXXXX.pgdump"));
    archive.extract(set, dump->fileName());
    Database maintenance(target, Database::Open::Maintenance);
    if (maintenance.scalar(QStringLiteral("SELECT 1 FROM pg_database WHERE datname = ?"), {target.database}).isValid())
        throw DbError(QStringLiteral("the database %1 already exists on %2; a backup is restored into a new database")
                          .arg(target.database, target.server));
    // template0 gives an empty database, so the dump's objects cannot clash with anything that was
    // added to the default template.
    maintenance.execUtility(QStringLiteral("CREATE DATABASE %1 TEMPLATE template0 ENCODING 'UTF8'").arg(name));
    try {
        // One transaction: the new database ends up with all of the set or, after the drop below, not at all.
        runPostgresTool(target, QStringLiteral("pg_restore"),
                        {QStringLiteral("--exit-on-error"), QStringLiteral("--single-transaction"), QStringLiteral("--no-owner"),
                         QStringLiteral("--no-privileges"), QStringLiteral("--dbname=") + target.database, dump->fileName()});
    } catch (...) {
        // The catch-all also covers non-DbError exceptions. The drop is attempted, and the
        // original exception is rethrown unchanged.
        try {
            maintenance.execUtility(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(name));
        } catch (const DbError &) {
            // The server went away: nothing more can be cleaned; the first error is the one to report.
        }
        throw;
    }
}

} // namespace

// Order matters here: target checks, then the archive read, then the copy, then addSet. A refusal
// at any step comes before the archive file is touched.
Verdict BackupRestore::backupToFile(const QString &file, BackupSet *written) const
{
    try {
        // A name that is empty or only spaces is refused. Otherwise, for example, "/bk/year.vbk"
        // gets a temporary copy named like "/bk/.year.vbk.copy-a1b2c3.sqlite" beside it.
        if (file.trimmed().isEmpty())
            throw DbError(QStringLiteral("no file name was given"));
        const QFileInfo target(file);
        requireWritableFolder(target.absolutePath());
        if (target.exists() && (!target.isFile() || !target.isWritable()))
            throw DbError(QStringLiteral("the file %1 cannot be written").arg(native(target.absoluteFilePath())));
        BackupArchive archive(target.absoluteFilePath());
        archive.sets(); // a file that is not a backup file is refused before the database is copied

        const bool sqlite = params_.isSqlite();
        auto copy = emptyFileIn(target.absolutePath(), u'.' + target.fileName()
                                                           + (sqlite ? QStringLiteral(".copy-XXXXXX.sqlite") : QStringLiteral(".copy-XXXXXX.pgdump")));
        if (sqlite) {
            if (!QFileInfo::exists(params_.filePath()))
                throw DbError(QStringLiteral("the database file %1 does not exist").arg(native(params_.filePath())));
            {
                Database source(params_, Database::Open::Maintenance);
                // SQLite's VACUUM INTO requires its target either not to exist or to be empty,
                // which the file made by emptyFileIn is. The source connection closes at the end
                // of the block, before the copy is checked.
                source.exec(QStringLiteral("VACUUM INTO ?"), {copy->fileName()});
            }
            checkSqliteCopy(copy->fileName());
        } else {
            dumpPostgres(params_, copy->fileName());
        }
        const BackupSet set = archive.addSet(params_.database, QLatin1String(sqlite ? BackupSet::Sqlite : BackupSet::Postgres),
                                             copy->fileName());
        if (written)
            *written = set;
        return Verdict::passed();
    } catch (const DbError &error) {
        return Verdict::refused(QStringLiteral("Backup not completed: %1").arg(error.message()));
    }
}

// The path is made absolute before the archive is read. Set number 0 selects the newest set. The
// branch follows the target connection's type; a set of the other kind is refused inside each
// helper.
Verdict BackupRestore::restoreFromFile(const QString &file, const QString &newName, int setNumber) const
{
    try {
        const BackupArchive archive(QFileInfo(file).absoluteFilePath());
        const BackupSet set = archive.find(setNumber);
        const ConnectionParams target = params_.withDatabase(newName);
        if (target.isSqlite())
            restoreSqlite(archive, set, target);
        else
            restorePostgres(archive, set, target);
        return Verdict::passed();
    } catch (const DbError &error) {
        return Verdict::refused(QStringLiteral("Restore not completed: %1").arg(error.message()));
    }
}

Verdict BackupRestore::dropDatabase() const
{
    try {
        // The name is validated for SQLite too, before any file is removed.
        const QString name = quotedName(params_.database);
        if (params_.isSqlite()) {
            const QString path = params_.filePath();
            // A database that does not exist is refused directly, so its message lacks the "Drop
            // not completed" prefix.
            if (!QFileInfo::exists(path))
                return Verdict::refused(QStringLiteral("The database %1 does not exist in %2").arg(params_.database, native(params_.server)));
            removeSqliteFiles(path);
            // Only the main file is re-checked; a companion file that could not be removed does
            // not fail the drop.
            if (QFileInfo::exists(path))
                throw DbError(QStringLiteral("the file %1 cannot be removed").arg(native(path)));
            return Verdict::passed();
        }
        Database maintenance(params_, Database::Open::Maintenance);
        // Same existence query as the restore, with the opposite outcome: here a missing database
        // is refused.
        if (!maintenance.scalar(QStringLiteral("SELECT 1 FROM pg_database WHERE datname = ?"), {params_.database}).isValid())
            return Verdict::refused(QStringLiteral("The database %1 does not exist on %2").arg(params_.database, params_.server));
        // Without FORCE: a database another workstation still has open is refused, not cut off.
        maintenance.execUtility(QStringLiteral("DROP DATABASE %1").arg(name));
        return Verdict::passed();
    } catch (const DbError &error) {
        return Verdict::refused(QStringLiteral("Drop not completed: %1").arg(error.message()));
    }
}

QString BackupRestore::safetyBackupPath(const ConnectionParams &database, const QString &purpose, const QDateTime &when)
{
    const QString folder = database.isSqlite() ? database.server : AppSettings::standardDataFolder();
    // mkpath also creates missing parents. If it fails, the later backup is refused because the
    // folder does not exist.
    QDir().mkpath(folder);
    // The name has the form "<database>-<purpose>-yyyyMMdd-HHmmss.bak", taken from `when` to the
    // second.
    return QDir(folder).filePath(QStringLiteral("%1-%2-%3.bak").arg(database.database, purpose, when.toString(QStringLiteral("yyyyMMdd-HHmmss"))));
}
