// The kill suite: a worker process posts, modifies and deletes vouchers, renames accounts and runs
// end-year processing, and is
// killed with SIGKILL at a random moment, again and again; after every kill the database must pass
// BookCheck. It prints the kills survived and what the workers committed.
//
//   stress_kill --backend sqlite|postgres [--kills N (20)] [--seed S] [--max-delay MS (300)] [--keep]
//
// PostgreSQL runs on the server named by VELMORA_TEST_PGHOST, VELMORA_TEST_PGPORT, VELMORA_TEST_PGUSER
// (scripts/stress-kill starts one). The worker is this same program with --worker.
#include "BookCheck.h"
#include "StressWorker.h"

#include "foundation/Database.h"
#include "foundation/DatabaseCreator.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QMap>
#include <QProcess>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>

#include <csignal>
#include <memory>

namespace {

// Streams for the runner's own messages; the worker prints with printf instead.
QTextStream out(stdout);
QTextStream err(stderr);

ConnectionParams paramsFrom(const QCommandLineParser &args)
{
    ConnectionParams p;
    // Any backend other than postgres opens as Local; postgres uses ServerType::Offline.
    p.type = args.value(QStringLiteral("backend")) == QLatin1String("postgres") ? ServerType::Offline : ServerType::Local;
    p.server = args.value(QStringLiteral("server"));
    p.port = args.value(QStringLiteral("port")).toInt();
    p.user = args.value(QStringLiteral("user"));
    p.database = args.value(QStringLiteral("name"));
    return p;
}

QStringList paramsAsArgs(const ConnectionParams &p)
{
    // The inverse of paramsFrom: the worker receives the runner's connection as options and
    // rebuilds the same ConnectionParams.
    return {QStringLiteral("--backend"), p.isSqlite() ? QStringLiteral("sqlite") : QStringLiteral("postgres"),
            QStringLiteral("--server"), p.server, QStringLiteral("--port"), QString::number(p.port),
            QStringLiteral("--user"), p.user, QStringLiteral("--name"), p.database};
}

int work(const QCommandLineParser &args)
{
    Database db(paramsFrom(args));
    StressWorker worker(db, args.value(QStringLiteral("seed")).toUInt(), args.value(QStringLiteral("backups")));
    // The runner waits for this line before it starts its delay, so the delay counts from an open
    // connection.
    std::printf("ready\n");
    std::fflush(stdout);
    // runForever never returns; the process ends only by the runner's SIGKILL or by a DbError
    // caught in main.
    worker.runForever();
}

void dropPostgres(const ConnectionParams &p)
{
    Database maintenance(p, Database::Open::Maintenance);
    // WITH (FORCE) also ends any sessions still attached to the database.
    maintenance.execUtility(QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(p.database));
}

int run(const QCommandLineParser &args)
{
    const bool postgres = args.value(QStringLiteral("backend")) == QLatin1String("postgres");
    const int kills = args.value(QStringLiteral("kills")).toInt();
    const int maxDelay = args.value(QStringLiteral("max-delay")).toInt();
    // Without --seed a random seed is drawn. It is printed below so a failing run can be repeated
    // with --seed.
    const quint32 seed = args.isSet(QStringLiteral("seed")) ? args.value(QStringLiteral("seed")).toUInt()
                                                            : QRandomGenerator::system()->generate();
    // folder holds the SQLite file and backups receives the end-year safety copies; both
    // directories are removed when they go out of scope.
    QTemporaryDir folder, backups;
    ConnectionParams p;
    if (postgres) {
        p.type = ServerType::Offline;
        p.server = qEnvironmentVariable("VELMORA_TEST_PGHOST");
        p.port = qEnvironmentVariableIntValue("VELMORA_TEST_PGPORT");
        p.user = qEnvironmentVariable("VELMORA_TEST_PGUSER");
        // Without a host there is no server to use, so the run ends with exit code 2.
        if (p.server.isEmpty()) {
            err << "no PostgreSQL server: set VELMORA_TEST_PGHOST, VELMORA_TEST_PGPORT and VELMORA_TEST_PGUSER" << Qt::endl;
            return 2;
        }
    } else {
        p.server = folder.path();
    }
    // The process id keeps concurrent runs on one server apart.
    p.database = QStringLiteral("VelmoraKill%1").arg(QCoreApplication::applicationPid());
    NewDatabase request;
    request.params = p;
    request.adminName = QStringLiteral("ADMIN");
    request.adminPassword = QStringLiteral("admin");
    // The new database is filled by StressWorker::seed before any worker runs.
    request.thenFill = &StressWorker::seed;
    DatabaseCreator::create(request);
    // The drop runs on every return path, failures included; --keep leaves the database for
    // inspection.
    const auto cleanUp = qScopeGuard([&] {
        if (postgres && !args.isSet(QStringLiteral("keep")))
            dropPostgres(p);
    });

    out << (postgres ? "postgres" : "sqlite") << ": " << kills << " kills, seed " << seed << Qt::endl;
    // Every worker seed comes from this generator, so one seed fixes each worker's choices; the
    // kill moments still depend on timing.
    QRandomGenerator random(seed);
    QMap<QString, int> committed;
    QElapsedTimer clock;
    clock.start();
    for (int kill = 1; kill <= kills; ++kill) {
        QProcess worker;
        worker.setProcessChannelMode(QProcess::SeparateChannels);
        // The worker is this same executable, started with --worker.
        worker.start(QCoreApplication::applicationFilePath(),
                     QStringList{QStringLiteral("--worker"), QStringLiteral("--seed"), QString::number(random.generate()),
                                 QStringLiteral("--backups"), backups.path()}
                         + paramsAsArgs(p));
        // The worker must print "ready" within 30 seconds; a startup failure ends the run and
        // shows the worker's standard error.
        if (!worker.waitForStarted() || !worker.waitForReadyRead(30000) || !worker.readLine().startsWith("ready")) {
            err << "the worker did not start: " << worker.readAllStandardError() << Qt::endl;
            return 1;
        }
        // Sleeps 0 to maxDelay ms inclusive; a delay of zero kills the worker just after it
        // printed ready.
        QThread::msleep(random.bounded(maxDelay + 1));
        // A worker that exited on its own would make the kill meaningless, so that also fails the
        // run.
        if (worker.state() != QProcess::Running) {
            err << "the worker ended before it was killed: " << worker.readAllStandardError() << Qt::endl;
            return 1;
        }
        ::kill(pid_t(worker.processId()), SIGKILL);
        // SIGKILL cannot be caught, so the worker gets no chance to finish a transaction. Waiting
        // reaps the process before the book is opened.
        worker.waitForFinished();
        // The safety backups of end-year processing: a whole copy each, not kept.
        for (const QFileInfo &f : QDir(backups.path()).entryInfoList(QDir::Files | QDir::Hidden))
            QFile::remove(f.filePath());
        // Standard output still holds one line per committed action; the "ready" line was already
        // consumed by readLine.
        for (const QByteArray &line : worker.readAllStandardOutput().split('\n'))
            if (!line.isEmpty())
                ++committed[QString::fromUtf8(line)];

        // A fresh connection for each check, opened after the worker is gone.
        Database db(p);
        const QStringList problems = BookCheck::all(db);
        if (!problems.isEmpty()) {
            err << "after kill " << kill << " (seed " << seed << "), the book is not sound:\n  " << problems.join(QStringLiteral("\n  "))
                << Qt::endl;
            return 1;
        }
        // Progress is printed every 100 kills but not on the last, since the summary follows.
        if (kill % 100 == 0 && kill < kills)
            out << "  " << kill << " kills survived" << Qt::endl;
    }
    Database db(p);
    int total = 0;
    QStringList done;
    for (auto it = committed.cbegin(); it != committed.cend(); ++it) {
        total += it.value();
        done << QStringLiteral("%1 %2").arg(it.value()).arg(it.key());
    }
    out << QStringLiteral("%1: %2 kills survived in %3 s; the workers committed %4 actions (%5); the book holds %6 lines")
               .arg(postgres ? QStringLiteral("postgres") : QStringLiteral("sqlite"))
               .arg(kills)
               .arg(clock.elapsed() / 1000.0, 0, 'f', 1)
               .arg(total)
               .arg(done.join(QStringLiteral(", ")))
               .arg(db.scalar(QStringLiteral("SELECT COUNT(*) FROM tblPartyBalance")).toLongLong())
        << Qt::endl;
    // With nothing committed the book never changed, so surviving the kills shows nothing.
    if (total == 0) {
        err << "the workers committed nothing: the kills proved nothing" << Qt::endl;
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser args;
    // Value options shared by both roles. server, port, user, name and backups reach the worker
    // through paramsAsArgs and the worker start call.
    for (const char *name : {"backend", "seed", "server", "port", "user", "name", "backups"})
        args.addOption(QCommandLineOption(QString::fromLatin1(name), QString(), QStringLiteral("value")));
    args.addOption(QCommandLineOption(QStringLiteral("kills"), QString(), QStringLiteral("N"), QStringLiteral("20")));
    // The longest a worker runs before its kill; most of its time is spent inside transactions.
    args.addOption(QCommandLineOption(QStringLiteral("max-delay"), QString(), QStringLiteral("ms"), QStringLiteral("300")));
    args.addOption(QCommandLineOption(QStringLiteral("worker")));
    args.addOption(QCommandLineOption(QStringLiteral("keep")));
    args.process(app);
    try {
        // --worker selects the child role; otherwise this process is the runner.
        if (args.isSet(QStringLiteral("worker")))
            return work(args);
        return run(args);
    } catch (const DbError &e) {
        err << "stress_kill: " << e.message() << Qt::endl;
        // A database error in either role ends the process with code 1 and its message on standard
        // error.
        return 1;
    }
}
