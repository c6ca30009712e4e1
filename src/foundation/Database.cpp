#include "foundation/Database.h"

#include "foundation/Transaction.h"

#include <QAtomicInteger>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>

#include <libpq-fe.h>

namespace {

QString nextConnectionName()
{
    static QAtomicInteger<quint64> counter;
    return QStringLiteral("velmora-%1").arg(counter.fetchAndAddRelaxed(1));
}

QString resourceText(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw DbError(QStringLiteral("Reading %1").arg(path), file.errorString());
    return QString::fromUtf8(file.readAll());
}

constexpr int MaxAttempts = 5;

// Qt binds a null QString as SQL NULL; an empty box means an empty text, which the NOT NULL text columns
// take. A real NULL is bound as an invalid QVariant.
QVariant bindable(const QVariant &v)
{
    if (v.typeId() == QMetaType::QString) {
        const QString text = v.toString();
        if (text.isNull())
            return QVariant(QStringLiteral(""));
        // PostgreSQL's driver would cut the statement's text at the NUL and SQLite would keep a value
        // no window can show: refuse it, whatever box or file it came from.
        if (text.contains(QChar(0)))
            throw DbError(QStringLiteral("A text holds a NUL character, which cannot be stored"));
    }
    return v;
}

// The first bytes of every SQLite database file.
constexpr char SqliteHeader[] = "SQLite format 3";

// A file of the data folder that is an account-year database: an SQLite file holding the program's
// configuration table. A file that cannot be read through (a damaged one) still counts, so that opening
// it can say what is wrong with it.
bool isAccountYearFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.read(sizeof SqliteHeader) != QByteArray(SqliteHeader, sizeof SqliteHeader))
        return false;
    file.close();
    const QString connection = nextConnectionName();
    bool result = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=2000"));
        if (db.open()) {
            QSqlQuery query(db);
            if (query.exec(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND lower(name) = 'tblconfig'"))
                && query.next())
                result = query.value(0).toInt() == 1;
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    return result;
}

} // namespace

Database::Database(const ConnectionParams &params, Open mode)
    : connectionName_(nextConnectionName()), params_(params), mode_(mode)
{
    if (const QString problem = params_.problem(); !problem.isEmpty())
        throw DbError(problem);
    // SQLite would quietly make an empty file for a mistyped name, which then shows up in every list.
    if (params_.isSqlite() && mode != Open::Create && !QFileInfo::exists(params_.filePath()))
        throw DbError(missingText(params_));
    QSqlDatabase db;
    if (params_.isSqlite()) {
        db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName_);
        db.setDatabaseName(params_.filePath());
        // Another workstation's write waits for us instead of failing at once.
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=15000"));
    } else {
        db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connectionName_);
        db.setHostName(params_.server);
        db.setPort(params_.port);
        db.setDatabaseName(mode == Open::Maintenance ? QStringLiteral("postgres") : params_.database);
        if (!params_.user.isEmpty())
            db.setUserName(params_.user);
        if (!params_.password.isEmpty())
            db.setPassword(params_.password);
        QStringList options{QStringLiteral("connect_timeout=10")};
        if (!params_.sslMode.isEmpty())
            options << libpqOption(QStringLiteral("sslmode"), params_.sslMode);
        if (!params_.sslRootCert.isEmpty())
            options << libpqOption(QStringLiteral("sslrootcert"), params_.sslRootCert);
        db.setConnectOptions(options.join(u';'));
        // Sums of BIGINT come back as numeric: read them as text, never as a double.
        db.setNumericalPrecisionPolicy(QSql::HighPrecision);
    }
    db = QSqlDatabase();
    try {
        open();
    } catch (...) {
        QSqlDatabase::removeDatabase(connectionName_);
        throw;
    }
}

QString Database::missingText(const ConnectionParams &params)
{
    return QStringLiteral("no database named %1 in %2").arg(params.database, params.server);
}

void Database::open()
{
    QSqlDatabase db = handle();
    if (!db.open()) {
        const DbError error = DbError::fromSql(QStringLiteral("Opening database %1").arg(params_.database), db.lastError());
        if (isPostgres() && mode_ != Open::Maintenance) {
            // The server's own text for a missing database comes in the server's language: ask its
            // catalogue instead, so the message is the same as for a missing file.
            bool missing = false;
            try {
                Database maintenance(params_, Open::Maintenance);
                missing = maintenance.scalar(QStringLiteral("SELECT 1 FROM pg_database WHERE datname = ?"), {params_.database}).isNull();
            } catch (const DbError &) {
                // The server cannot be reached at all: the first error says so.
            }
            if (missing)
                throw DbError(missingText(params_));
        }
        throw error;
    }
    try {
        if (params_.isSqlite()) {
            exec(QStringLiteral("PRAGMA journal_mode=WAL"));
            exec(QStringLiteral("PRAGMA synchronous=FULL"));
        }
        if (mode_ != Open::Maintenance)
            runScript(resourceText(params_.isSqlite() ? QStringLiteral(":/foundation/schema/scratch_sqlite.sql")
                                                      : QStringLiteral(":/foundation/schema/scratch_postgres.sql")));
    } catch (...) {
        db.close();
        throw;
    }
}

void Database::reconnect()
{
    inTransaction_ = false;
    handle().close(); // first, so the dead statements are not deallocated on a dead connection
    prepared_.clear();
    open();
}

Database::~Database()
{
    prepared_.clear();
    {
        QSqlDatabase db = QSqlDatabase::database(connectionName_, false);
        if (db.isOpen()) {
            if (inTransaction_)
                rollback();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(connectionName_);
}

QSqlDatabase Database::handle() const
{
    return QSqlDatabase::database(connectionName_, false);
}

QSqlQuery Database::exec(const QString &sql, const QVariantList &values) const
{
    // Every value is checked before any is bound: a refused one must not leave a reused statement
    // holding half a set of values.
    QVariantList bound;
    bound.reserve(values.size());
    for (const QVariant &v : values)
        bound.append(bindable(v));
    const bool write = !sql.startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive)
        && !sql.startsWith(QLatin1String("WITH"), Qt::CaseInsensitive);
    QSqlQuery query;
    if (auto cached = prepared_.constFind(sql); write && cached != prepared_.constEnd()) {
        // The cache and the caller share the one prepared statement: a copy of a QSqlQuery shares it. Qt
        // deprecates the copies; this file is built with them on purpose (src/CMakeLists.txt).
        QT_WARNING_PUSH
        QT_WARNING_DISABLE_DEPRECATED
        query = *cached;
        QT_WARNING_POP
    } else {
        query = QSqlQuery(handle());
        query.setForwardOnly(true);
        if (!query.prepare(sql))
            throw failure(sql.simplified().left(200), query.lastError());
        if (write)
            prepared_.insert(sql, query);
    }
    for (const QVariant &v : std::as_const(bound))
        query.addBindValue(v);
    if (!query.exec())
        throw failure(sql.simplified().left(200), query.lastError());
    // A statement that returns rows (PRAGMA journal_mode, RETURNING) is read by its caller and must not
    // stay cached: left open it would hold an SQLite read snapshot for the life of the connection, so the
    // connection would never again see another connection's writes.
    if (write && query.isSelect())
        prepared_.remove(sql);
    return query;
}

QVariant Database::scalar(const QString &sql, const QVariantList &values) const
{
    QSqlQuery query = exec(sql, values);
    return query.next() ? query.value(0) : QVariant();
}

void Database::execBatch(const QString &sql, const QVariantList &columns) const
{
    QList<QVariantList> bound;
    for (const QVariant &column : columns) {
        QVariantList list = column.toList();
        for (QVariant &v : list)
            v = bindable(v);
        bound.append(list);
    }
    QSqlQuery query(handle());
    if (!query.prepare(sql))
        throw failure(sql.simplified().left(200), query.lastError());
    for (const QVariantList &list : std::as_const(bound))
        query.addBindValue(list);
    if (!query.execBatch())
        throw failure(sql.simplified().left(200), query.lastError());
}

void Database::execUtility(const QString &sql) const
{
    QSqlQuery query(handle());
    if (!query.exec(sql))
        throw failure(sql.simplified().left(200), query.lastError());
}

void Database::runScript(const QString &text) const
{
    QString statement;
    const QStringList lines = text.split(u'\n');
    for (const QString &line : lines) {
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(QLatin1String("--")))
            continue;
        statement += line + u'\n';
        if (trimmed.endsWith(u';')) {
            statement = statement.trimmed();
            statement.chop(1);
            execUtility(statement);
            statement.clear();
        }
    }
    if (!statement.trimmed().isEmpty())
        throw DbError(QStringLiteral("Script ends inside a statement"), statement.simplified().left(200));
}

bool Database::connectionBroken() const
{
    if (!isPostgres())
        return false;
    // The driver closes a connection that broke under it; the next statement then fails with no text.
    if (!handle().isOpen())
        return true;
    const QVariant native = handle().driver()->handle();
    if (!native.isValid() || qstrcmp(native.typeName(), "PGconn*") != 0)
        return false;
    PGconn *connection = *static_cast<PGconn *const *>(native.constData());
    return !connection || PQstatus(connection) == CONNECTION_BAD;
}

DbError Database::failure(const QString &action, const QSqlError &error) const
{
    DbError e = DbError::fromSql(action, error);
    if (connectionBroken())
        e.markConnectionLost();
    return e;
}

void Database::begin()
{
    if (inTransaction_)
        throw DbError(QStringLiteral("A transaction is already open on this connection"));
    QSqlQuery query(handle());
    if (!query.exec(isSqlite() ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN")))
        throw failure(QStringLiteral("Starting a transaction"), query.lastError());
    inTransaction_ = true;
}

void Database::commit()
{
    // SQLite refuses to commit while a statement has not been reset; the reused writes are done by now.
    for (QSqlQuery &q : prepared_)
        q.finish();
    QSqlQuery query(handle());
    if (!query.exec(QStringLiteral("COMMIT"))) {
        const QSqlError error = query.lastError();
        rollback();
        throw failure(QStringLiteral("Committing"), error);
    }
    inTransaction_ = false;
}

void Database::rollback() noexcept
{
    if (!inTransaction_)
        return;
    inTransaction_ = false;
    for (QSqlQuery &q : prepared_)
        q.finish();
    QSqlQuery query(handle());
    query.exec(QStringLiteral("ROLLBACK"));
}

void Database::transact(const std::function<void()> &action)
{
    if (inTransaction_) {
        action(); // part of the caller's transaction: it commits or rolls back the whole
        return;
    }
    for (int attempt = 1;; ++attempt) {
        try {
            Transaction transaction(*this);
            action();
            transaction.commit();
            return;
        } catch (const DbError &error) {
            if (!error.isRetryable() || attempt >= MaxAttempts)
                throw;
        }
    }
}

QString Database::containsPattern(const QString &text)
{
    QString escaped;
    escaped.reserve(text.size() + 2);
    for (QChar c : text) {
        if (c == u'\\' || c == u'%' || c == u'_')
            escaped += u'\\';
        escaped += c;
    }
    return u'%' + escaped + u'%';
}

QString Database::likeContainsSql(const QString &expression) const
{
    return expression + (isSqlite() ? QStringLiteral(" LIKE ? ESCAPE '\\'") : QStringLiteral(" ILIKE ? ESCAPE '\\'"));
}

QString Database::textOrder(const QString &column) const
{
    return isSqlite() ? column : column + QStringLiteral(" COLLATE \"C\"");
}

QString Database::moneyTextSql(const QString &column) const
{
    if (isPostgres())
        return QStringLiteral("trim_scale(%1::numeric / 10000)::text").arg(column);
    return QStringLiteral("(CASE WHEN %1 < 0 THEN '-' ELSE '' END || rtrim(rtrim(CAST(abs(%1) / 10000 AS TEXT) || '.' || "
                          "substr('0000' || CAST(abs(%1) % 10000 AS TEXT), -4), '0'), '.'))")
        .arg(column);
}

QStringList Database::listDatabases(const ConnectionParams &server)
{
    QStringList names;
    if (server.isSqlite()) {
        const QFileInfo folder(server.server);
        if (!folder.isDir())
            throw DbError(QStringLiteral("Listing databases"), QStringLiteral("The folder %1 does not exist").arg(server.server));
        if (!folder.isReadable() || !folder.isExecutable())
            throw DbError(QStringLiteral("Listing databases"), QStringLiteral("The folder %1 cannot be read").arg(server.server));
        const QDir dir(server.server);
        for (const QFileInfo &info : dir.entryInfoList({QStringLiteral("Velmora*.sqlite")}, QDir::Files)) {
            const QString name = info.completeBaseName();
            if (isValidDatabaseName(name) && isAccountYearFile(info.filePath()))
                names << name;
        }
        std::sort(names.begin(), names.end());
        return names;
    }
    Database maintenance(server, Open::Maintenance);
    QSqlQuery query = maintenance.exec(QStringLiteral(
        "SELECT datname FROM pg_database WHERE datname LIKE 'Velmora%' AND NOT datistemplate "
        "ORDER BY datname COLLATE \"C\""));
    while (query.next())
        names << query.value(0).toString();
    return names;
}
