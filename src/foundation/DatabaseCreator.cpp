#include "foundation/DatabaseCreator.h"

#include "foundation/Database.h"
#include "foundation/DateText.h"
#include "foundation/PrivateFiles.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSysInfo>
#include <QThread>

#include <cerrno>
#include <csignal>

namespace {

QString schemaText(bool sqlite)
{
    QFile file(sqlite ? QStringLiteral(":/foundation/schema/sqlite.sql") : QStringLiteral(":/foundation/schema/postgres.sql"));
    if (!file.open(QIODevice::ReadOnly))
        throw DbError(QStringLiteral("Reading the schema"), file.errorString());
    return QString::fromUtf8(file.readAll());
}

void fill(Database &db, const NewDatabase &request)
{
    db.transact([&] {
        DatabaseCreator::installSchema(db); // joins this transaction
        const QDate closing = request.closingDate.isValid() ? request.closingDate
                                                             : QDate(QDate::currentDate().year() - 1, 12, 31);
        db.exec(QStringLiteral("INSERT INTO tblClosingDate (ClosingDate) VALUES (?)"), {DateText::toSql(closing)});
        if (request.thenFill)
            request.thenFill(db);
    });
}

void removeSqliteFiles(const QString &path)
{
    for (const QString &suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm"), QStringLiteral("-journal")})
        QFile::remove(path + suffix);
}

// A database is made under a name no list shows (SQLite: a hidden file; PostgreSQL: a name not beginning
// with "Velmora") and renamed to its own name only when complete, so a creation killed halfway leaves
// nothing that a list shows or that blocks the next attempt.
QString sqlitePartName(const QString &name)
{
    return QStringLiteral(".%1.%2-%3.creating").arg(name, QSysInfo::machineHostName()).arg(QCoreApplication::applicationPid());
}

// Part files of earlier attempts on this machine whose process is gone.
void removeDeadSqliteParts(const QString &folder, const QString &name)
{
    const QString prefix = QStringLiteral(".%1.%2-").arg(name, QSysInfo::machineHostName());
    const QStringList parts = QDir(folder).entryList({prefix + QStringLiteral("*.creating.sqlite*")}, QDir::Files | QDir::Hidden);
    for (const QString &part : parts) {
        bool ok = false;
        const qint64 pid = part.mid(prefix.size()).section(u'.', 0, 0).toLongLong(&ok);
        if (ok && pid > 0 && ::kill(pid_t(pid), 0) != 0 && errno == ESRCH)
            QFile::remove(QDir(folder).filePath(part));
    }
}

void createSqlite(const NewDatabase &request)
{
    const QString folder = request.params.server;
    PrivateFiles::makeFolder(folder);
    const QFileInfo made(folder);
    // The write bits are checked as well as access(): a folder made read-only is refused even for root.
    const auto writeBits = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
    if (!made.isDir() || !made.isWritable() || !(made.permissions() & writeBits))
        throw DbError(QStringLiteral("The folder %1 is not writable").arg(folder));
    const QString path = request.params.filePath();
    const QString exists = QStringLiteral("The database %1 already exists in %2").arg(request.params.database, folder);
    if (QFileInfo::exists(path))
        throw DbError(exists);
    removeDeadSqliteParts(folder, request.params.database);
    const ConnectionParams part = request.params.withDatabase(sqlitePartName(request.params.database));
    const QString partPath = part.filePath();
    try {
        PrivateFiles::createFile(partPath);
        {
            Database db(part, Database::Open::Create);
            fill(db, request);
        }
        // The last connection to close folds the write-ahead log into the file; a log left behind would
        // keep committed pages under the old name.
        if (QFileInfo(partPath + QStringLiteral("-wal")).size() > 0)
            throw DbError(QStringLiteral("Completing %1").arg(request.params.database), QStringLiteral("the write-ahead log was not folded in"));
        // Qt renames without replacing: a database of the same name made meanwhile is never overwritten.
        if (!QFile::rename(partPath, path))
            throw DbError(QFileInfo::exists(path) ? exists : QStringLiteral("Renaming the new database to %1 failed").arg(path));
        PrivateFiles::syncFolder(folder);
    } catch (...) {
        removeSqliteFiles(partPath);
        throw;
    }
}

QString quotedName(const QString &name)
{
    return u'"' + name + u'"'; // a validated name or a part name: letters, digits, "_" and "-" only
}

// "creating-" and a digest of the name, then a random tail: short enough for PostgreSQL's 63 characters,
// the same beginning for every attempt at one name.
QString postgresPartPrefix(const QString &name)
{
    return QStringLiteral("creating-%1-").arg(QString::fromLatin1(QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Sha256).toHex().left(16)));
}

void dropQuietly(Database &maintenance, const QString &name)
{
    try {
        maintenance.execUtility(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(quotedName(name)));
    } catch (const DbError &) {
        // In use by an attempt still running, or the server went away: nothing more to clean here.
    }
}

void createPostgres(const NewDatabase &request)
{
    const QString name = request.params.database;
    const QString prefix = postgresPartPrefix(name);
    const QString partName = prefix + QString::number(QRandomGenerator::system()->generate(), 16);
    const QString exists = QStringLiteral("The database %1 already exists on %2").arg(name, request.params.server);
    {
        Database maintenance(request.params, Database::Open::Maintenance);
        if (!maintenance.scalar(QStringLiteral("SELECT 1 FROM pg_database WHERE datname = ?"), {name}).isNull())
            throw DbError(exists);
        // Earlier attempts that were killed; one still running holds a connection, and its drop fails.
        QSqlQuery parts = maintenance.exec(QStringLiteral("SELECT datname FROM pg_database WHERE datname LIKE ?"), {prefix + u'%'});
        QStringList stale;
        while (parts.next())
            stale << parts.value(0).toString();
        for (const QString &part : std::as_const(stale))
            dropQuietly(maintenance, part);
        maintenance.execUtility(QStringLiteral("CREATE DATABASE %1 TEMPLATE template0 ENCODING 'UTF8'").arg(quotedName(partName)));
    }
    try {
        {
            Database db(request.params.withDatabase(partName), Database::Open::Create);
            fill(db, request);
        }
        Database maintenance(request.params, Database::Open::Maintenance);
        // The server ends the closed session's process a moment after the client leaves; until then the
        // rename is refused as "being accessed by other users" (55006).
        for (int attempt = 1;; ++attempt) {
            try {
                maintenance.execUtility(QStringLiteral("ALTER DATABASE %1 RENAME TO %2").arg(quotedName(partName), quotedName(name)));
                break;
            } catch (const DbError &error) {
                if (error.sqlState() == QLatin1String("42P04"))
                    throw DbError(exists);
                if (error.sqlState() != QLatin1String("55006") || attempt >= 50)
                    throw;
                QThread::msleep(100);
            }
        }
    } catch (...) {
        try {
            Database maintenance(request.params, Database::Open::Maintenance);
            dropQuietly(maintenance, partName);
        } catch (const DbError &) {
            // The server went away: the part is left under a name no list shows.
        }
        throw;
    }
}

} // namespace

void DatabaseCreator::installSchema(Database &db)
{
    db.transact([&] { db.runScript(schemaText(db.isSqlite())); });
}

void DatabaseCreator::create(const NewDatabase &request)
{
    requireValidDatabaseName(request.params.database);
    if (request.adminName.trimmed().isEmpty())
        throw DbError(QStringLiteral("The administrator's name is missing"));
    if (request.adminPassword.isEmpty())
        throw DbError(QStringLiteral("The administrator's password is missing"));
    if (request.params.isSqlite())
        createSqlite(request);
    else
        createPostgres(request);
}
