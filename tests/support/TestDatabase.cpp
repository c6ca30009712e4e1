/*
 * Gives each test its own database: a uniquely named one in a temporary folder on SQLite, or one
 * created through a maintenance connection on the PostgreSQL test server. It is then opened with
 * Create and, by default, given the schema. The destructor closes the main connection before
 * dropping the PostgreSQL database.
 */
#include "support/TestDatabase.h"

#include "foundation/DatabaseCreator.h"

#include <QAtomicInteger>
#include <QCoreApplication>
#include <QTest>

QStringList TestDatabase::backends()
{
    QStringList list{QStringLiteral("sqlite")};
    // PostgreSQL is offered only when the host variable is set and not empty.
    if (!qEnvironmentVariable("VELMORA_TEST_PGHOST").isEmpty())
        list << QStringLiteral("postgres");
    return list;
}

void TestDatabase::addBackendRows()
{
    QTest::addColumn<QString>("backend");
    for (const QString &b : backends())
        QTest::newRow(qPrintable(b)) << b;
}

ConnectionParams TestDatabase::postgresServer()
{
    ConnectionParams p;
    p.type = ServerType::Offline;
    p.server = qEnvironmentVariable("VELMORA_TEST_PGHOST");
    p.port = qEnvironmentVariableIntValue("VELMORA_TEST_PGPORT");
    p.user = qEnvironmentVariable("VELMORA_TEST_PGUSER");
    return p;
}

TestDatabase::TestDatabase(const QString &backend, bool withSchema) : backend_(backend)
{
    static QAtomicInteger<int> counter;
    // The process id plus a per-process counter keep names apart across parallel test programs and
    // within one; for example, the third database of process 4242 is Velmora_t4242_2.
    const QString name = QStringLiteral("Velmora_t%1_%2").arg(QCoreApplication::applicationPid()).arg(counter.fetchAndAddRelaxed(1));
    if (backend == QLatin1String("sqlite")) {
        params_.type = ServerType::Local;
        params_.server = dir_.path();
    } else {
        params_ = postgresServer();
        Database maintenance(params_, Database::Open::Maintenance);
        maintenance.execUtility(QStringLiteral("CREATE DATABASE \"%1\" TEMPLATE template0 ENCODING 'UTF8'").arg(name));
    }
    params_.database = name;
    db_ = std::make_unique<Database>(params_, Database::Open::Create);
    if (withSchema)
        DatabaseCreator::installSchema(*db_);
}

TestDatabase::~TestDatabase()
{
    // Closed first so the drop does not meet this connection; WITH (FORCE) also ends any others,
    // such as those from openAnother.
    db_.reset();
    if (backend_ == QLatin1String("postgres")) {
        try {
            Database maintenance(params_, Database::Open::Maintenance);
            maintenance.execUtility(QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(params_.database));
        } catch (const DbError &e) {
            qWarning("could not drop %s: %s", qPrintable(params_.database), e.what());
        }
    }
}

std::unique_ptr<Database> TestDatabase::openAnother() const
{
    return std::make_unique<Database>(params_);
}

void TestDatabase::setClosingDate(const QString &isoDate)
{
    db_->exec(QStringLiteral("DELETE FROM tblClosingDate"));
    db_->exec(QStringLiteral("INSERT INTO tblClosingDate (ClosingDate) VALUES (?)"), {isoDate});
}
