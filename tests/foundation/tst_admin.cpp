#include "foundation/Database.h"
#include "foundation/DatabaseCreator.h"
#include "users/UserStore.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

struct Run
{
    int code = -1;
    QString out, err;
};

Run admin(const QStringList &args)
{
    QProcess p;
    p.start(QStringLiteral(VELMORA_ADMIN), args);
    p.closeWriteChannel();
    p.waitForFinished(120000);
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

QStringList serverArgs(const QString &backend, const QString &folder)
{
    if (backend == "sqlite")
        return {"--type", "local", "--server", folder};
    const ConnectionParams pg = TestDatabase::postgresServer();
    return {"--type", "offline", "--server", pg.server, "--port", QString::number(pg.port), "--login", pg.user};
}

void dropIfPostgres(const QString &backend, const QString &name)
{
    if (backend != "postgres")
        return;
    Database maintenance(TestDatabase::postgresServer(), Database::Open::Maintenance);
    maintenance.execUtility(QString("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(name));
}

} // namespace

class TestAdmin : public QObject
{
    Q_OBJECT
private slots:
    void createThenList_data() { TestDatabase::addBackendRows(); }
    void createThenList()
    {
        QFETCH(QString, backend);
        QTemporaryDir dir;
        const QString name = QString("Velmora_adm%1").arg(QCoreApplication::applicationPid());
        QFile pw(dir.filePath("pw"));
        QVERIFY(pw.open(QIODevice::WriteOnly));
        pw.write("it's a \"secret\"; --\n");
        pw.close();
        const QStringList where = serverArgs(backend, dir.path());

        Run r = admin(QStringList{"create-db", "--name", name, "--admin", "admin", "--admin-password-file", pw.fileName()} + where);
        QVERIFY2(r.code == 0, qPrintable(r.err));
        r = admin(QStringList{"list-dbs"} + where);
        QCOMPARE(r.code, 0);
        QVERIFY2(r.out.split('\n').contains(name), qPrintable(r.out));

        // The administrator logs on with the password as typed, stored as a hash.
        {
            ConnectionParams p = backend == "sqlite" ? ConnectionParams{} : TestDatabase::postgresServer();
            if (backend == "sqlite")
                p.server = dir.path();
            p.database = name;
            Database db(p);
            QCOMPARE(UserStore(db).logOn("ADMIN", "it's a \"secret\"; --").value_or("refused"), QStringLiteral("ADMINISTRATOR"));
            QVERIFY(db.scalar("SELECT Password FROM tblLogon").toString().startsWith("$argon2id$"));
            QCOMPARE(db.scalar("SELECT UpdateStatus FROM tblConfig").toString(), QStringLiteral("20201208"));
            QCOMPARE(db.scalar("SELECT COUNT(*) FROM tblVSClientInfo").toInt(), 1);
        }

        // The same name again is refused, and the first database is untouched.
        r = admin(QStringList{"create-db", "--name", name, "--admin", "other", "--admin-password-file", pw.fileName()} + where);
        QVERIFY(r.code != 0);
        QVERIFY2(r.err.contains("already exists"), qPrintable(r.err));
        QCOMPARE(r.err.trimmed().count('\n'), 0);

        // add-user and set-password.
        r = admin(QStringList{"add-user", "--name", name, "--user", "clerk", "--user-type", "COMMON USER", "--password-file", pw.fileName()} + where);
        QVERIFY2(r.code == 0, qPrintable(r.err));
        r = admin(QStringList{"add-user", "--name", name, "--user", "clerk", "--password-file", pw.fileName()} + where);
        QVERIFY(r.code != 0);
        dropIfPostgres(backend, name);
    }

    void badInputFailsCleanly_data()
    {
        QTest::addColumn<QString>("backend");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("problem");
        QTest::addColumn<QString>("expected");
        for (const QString &b : TestDatabase::backends()) {
            QTest::newRow(qPrintable(b + " no prefix")) << b << "Accounts2026" << "" << "begins with";
            QTest::newRow(qPrintable(b + " quote in name")) << b << "Velmora'x" << "" << "begins with";
        }
        QTest::newRow("sqlite read-only folder") << "sqlite" << "Velmora2026" << "read-only" << "not writable";
        QTest::newRow("unreachable server") << "postgres-down" << "Velmora2026" << "" << "Opening database";
    }
    void badInputFailsCleanly()
    {
        QFETCH(QString, backend);
        QFETCH(QString, name);
        QFETCH(QString, problem);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        QFile pw(dir.filePath("pw"));
        QVERIFY(pw.open(QIODevice::WriteOnly));
        pw.write("secret\n");
        pw.close();
        const QString folder = dir.filePath("data");
        QVERIFY(QDir().mkpath(folder));
        if (problem == "read-only")
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
        const QStringList where = backend == "postgres-down"
            ? QStringList{"--type", "offline", "--server", "127.0.0.1", "--port", "1", "--login", "nobody"}
            : serverArgs(backend, folder);
        const Run r = admin(QStringList{"create-db", "--name", name, "--admin", "admin", "--admin-password-file", pw.fileName()} + where);
        QVERIFY(r.code != 0);
        QVERIFY2(r.err.contains(expected), qPrintable(r.err));
        QCOMPARE(r.err.trimmed().count('\n'), 0); // one line
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QCOMPARE(QDir(folder).entryList(QDir::Files).size(), 0);
    }

    void failedCreationLeavesNothing_data() { TestDatabase::addBackendRows(); }
    void failedCreationLeavesNothing()
    {
        QFETCH(QString, backend);
        QTemporaryDir dir;
        NewDatabase request;
        request.params = backend == "sqlite" ? ConnectionParams{} : TestDatabase::postgresServer();
        if (backend == "sqlite")
            request.params.server = dir.path();
        request.params.database = QString("Velmora_fail%1").arg(QCoreApplication::applicationPid());
        request.adminName = "ADMIN";
        request.adminPassword = "secret";
        // Work done inside the creation fails after the schema and the administrator are in.
        request.thenFill = [](Database &db) {
            db.exec("INSERT INTO tblPartyInfo (PartyCode, PartyName) VALUES ('12-10-001', 'A')");
            db.exec("INSERT INTO tblPartyInfo (PartyCode, PartyName) VALUES ('12-10-001', 'B')");
        };
        QVERIFY_THROWS_EXCEPTION(DbError, DatabaseCreator::create(request));
        QVERIFY(!Database::listDatabases(request.params).contains(request.params.database));
        if (backend == "sqlite")
            QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 0);
    }
};

QTEST_GUILESS_MAIN(TestAdmin)
#include "tst_admin.moc"
