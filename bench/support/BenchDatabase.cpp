/*
 * Makes a demo account-year database and fills it in the constructor, timing both; the destructor
 * drops it again on PostgreSQL, while an SQLite file goes away with the temporary folder dir_.
 */
#include "support/BenchDatabase.h"

#include "foundation/Database.h"
#include "foundation/DatabaseCreator.h"

#include <QCoreApplication>
#include <QElapsedTimer>

BenchDatabase::BenchDatabase(const QString &backend, const QString &name, int scale)
{
    NewDatabase request;
    // Any backend other than "sqlite" takes the PostgreSQL route.
    if (backend == QLatin1String("sqlite")) {
        request.params.type = ServerType::Local;
        request.params.server = dir_.path();
    } else {
        request.params.type = ServerType::Offline;
        request.params.server = qEnvironmentVariable("VELMORA_TEST_PGHOST");
        request.params.port = qEnvironmentVariableIntValue("VELMORA_TEST_PGPORT");
        request.params.user = qEnvironmentVariable("VELMORA_TEST_PGUSER");
    }
    // The process id keeps runs apart, e.g. name Transport in process 4242 gives
    // VelmoraBenchTransport4242.
    request.params.database = QStringLiteral("VelmoraBench%1%2").arg(name).arg(QCoreApplication::applicationPid());
    request.adminName = QStringLiteral("ADMIN");
    request.adminPassword = QStringLiteral("bench");
    // counts_ is captured by reference and set while create runs, so seconds_ includes the
    // filling.
    request.thenFill = [&](Database &db) { counts_ = DemoData(db).fill(scale); };
    QElapsedTimer timer;
    timer.start();
    DatabaseCreator::create(request);
    seconds_ = timer.elapsed() / 1000.0;
    // Set only once create returns; if it throws, the constructor fails and no destructor runs.
    params_ = request.params;
}

BenchDatabase::~BenchDatabase()
{
    if (params_.isSqlite())
        return;
    try {
        Database maintenance(params_, Database::Open::Maintenance);
        // WITH (FORCE) drops the database even while other sessions are still connected to it.
        maintenance.runScript(QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE);\n").arg(params_.database));
    } catch (const DbError &e) {
        // A failed drop only warns, so no exception leaves the destructor.
        qWarning("could not drop %s: %s", qPrintable(params_.database), e.what());
    }
}
