#include "foundation/DatabaseCreator.h"

#include "foundation/Database.h"
#include "foundation/DateText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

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

void createSqlite(const NewDatabase &request)
{
    const QString folder = request.params.server;
    const QFileInfo info(folder);
    if (!info.exists() && !QDir().mkpath(folder))
        throw DbError(QStringLiteral("The folder %1 does not exist and cannot be made").arg(folder));
    const QFileInfo made(folder);
    // The write bits are checked as well as access(): a folder made read-only is refused even for root.
    const auto writeBits = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
    if (!made.isDir() || !made.isWritable() || !(made.permissions() & writeBits))
        throw DbError(QStringLiteral("The folder %1 is not writable").arg(folder));
    const QString path = request.params.filePath();
    if (QFileInfo::exists(path))
        throw DbError(QStringLiteral("The database %1 already exists in %2").arg(request.params.database, folder));
    try {
        Database db(request.params);
        fill(db, request);
    } catch (...) {
        removeSqliteFiles(path);
        throw;
    }
}

QString quotedName(const QString &name)
{
    return u'"' + name + u'"'; // the name was validated: letters, digits, "_" and "-" only
}

void createPostgres(const NewDatabase &request)
{
    const QString name = request.params.database;
    {
        Database maintenance(request.params, Database::Open::Maintenance);
        if (!maintenance.scalar(QStringLiteral("SELECT 1 FROM pg_database WHERE datname = ?"), {name}).isNull())
            throw DbError(QStringLiteral("The database %1 already exists on %2").arg(name, request.params.server));
        maintenance.execUtility(QStringLiteral("CREATE DATABASE %1 TEMPLATE template0 ENCODING 'UTF8'").arg(quotedName(name)));
    }
    try {
        Database db(request.params);
        fill(db, request);
    } catch (...) {
        try {
            Database maintenance(request.params, Database::Open::Maintenance);
            maintenance.execUtility(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(quotedName(name)));
        } catch (const DbError &) {
            // The server went away: nothing more can be cleaned; the first error is the one to report.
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
    if (!isValidDatabaseName(request.params.database))
        throw DbError(QStringLiteral("A database name begins with \"Velmora\" followed by letters, digits, \"_\" or \"-\": %1")
                          .arg(request.params.database));
    if (request.adminName.trimmed().isEmpty())
        throw DbError(QStringLiteral("The administrator's name is missing"));
    if (request.adminPassword.isEmpty())
        throw DbError(QStringLiteral("The administrator's password is missing"));
    if (request.params.isSqlite())
        createSqlite(request);
    else
        createPostgres(request);
}
