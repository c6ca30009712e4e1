/*
 * Tests the command-line admin program, run as a separate process through admin(), and
 * DatabaseCreator called directly. The tests cover creating and listing databases, refusing bad
 * names, bad passwords and unreachable servers with one line on standard error, and cleaning up
 * after a failed or killed creation. They also check that passwords are read whole and that data
 * files get owner-only permissions. serverArgs gives the connection options for a SQLite folder or
 * the PostgreSQL test server, where builds the matching ConnectionParams for opening a database
 * directly, and drop or dropIfPostgres removes what a test made.
 */
#include "foundation/Database.h"
#include "foundation/DatabaseCreator.h"
#include "users/UserStore.h"
#include "support/TestDatabase.h"

#include "foundation/AppSettings.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <csignal>
#include <limits>
#include <sys/stat.h>

namespace {

// The exit code stays −1 unless a finished process sets it.
struct Run
{
    int code = -1;
    QString out, err;
};

// The input is written and standard input is closed, so a program reading a password from it sees
// end of file; it waits up to 120 seconds.
Run admin(const QStringList &args, const QByteArray &input = {})
{
    QProcess p;
    p.start(QStringLiteral(VELMORA_ADMIN), args);
    p.write(input);
    p.closeWriteChannel();
    p.waitForFinished(120000);
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

QStringList serverArgs(const QString &backend, const QString &folder)
{
    // SQLite is reached as type local with the folder as server; PostgreSQL as type offline with
    // the test server's host, port and login.
    if (backend == "sqlite")
        return {"--type", "local", "--server", folder};
    const ConnectionParams pg = TestDatabase::postgresServer();
    return {"--type", "offline", "--server", pg.server, "--port", QString::number(pg.port), "--login", pg.user};
}

void dropIfPostgres(const QString &backend, const QString &name)
{
    if (backend != "postgres")
        return;
    // Dropping needs a maintenance connection, and WITH (FORCE) drops even while other sessions
    // are connected.
    Database maintenance(TestDatabase::postgresServer(), Database::Open::Maintenance);
    maintenance.execUtility(QString("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(name));
}

void drop(const QString &backend, const QString &folder, const QString &name)
{
    if (backend == "postgres")
        return dropIfPostgres(backend, name);
    // Removes the database file and its WAL and shared-memory files.
    for (const char *suffix : {"", "-wal", "-shm"})
        QFile::remove(QDir(folder).filePath(name + ".sqlite" + suffix));
}

ConnectionParams where(const QString &backend, const QString &folder, const QString &name)
{
    ConnectionParams p = backend == "sqlite" ? ConnectionParams{} : TestDatabase::postgresServer();
    if (backend == "sqlite")
        p.server = folder;
    p.database = name;
    return p;
}

// Returns the path even when the file could not be opened.
QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &content)
{
    QFile f(dir.filePath(name));
    if (f.open(QIODevice::WriteOnly))
        f.write(content);
    return f.fileName();
}

// The files of a folder, hidden ones included.
QStringList filesIn(const QString &folder)
{
    QStringList files = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    files.sort();
    return files;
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
        // The process id makes the name differ between test processes run at once.
        const QString name = QString("Velmora_adm%1").arg(QCoreApplication::applicationPid());
        QFile pw(dir.filePath("pw"));
        QVERIFY(pw.open(QIODevice::WriteOnly));
        // Quotes, a semicolon and dashes must reach the hash as plain text; the trailing newline
        // is not part of the password, as the logon below shows.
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
            // The stored value begins with the argon2id prefix, so it is a hash, not the typed
            // text.
            QVERIFY(db.scalar("SELECT Password FROM tblLogon").toString().startsWith("$argon2id$"));
            QCOMPARE(db.scalar("SELECT UpdateStatus FROM tblConfig").toString(), QStringLiteral("20201208"));
            QCOMPARE(db.scalar("SELECT COUNT(*) FROM tblVSClientInfo").toInt(), 1);
        }

        // The same name again is refused, and the first database is untouched.
        r = admin(QStringList{"create-db", "--name", name, "--admin", "other", "--admin-password-file", pw.fileName()} + where);
        QVERIFY(r.code != 0);
        QVERIFY2(r.err.contains("already exists"), qPrintable(r.err));
        // The refusal is a single line.
        QCOMPARE(r.err.trimmed().count('\n'), 0);

        // add-user and set-password.
        r = admin(QStringList{"add-user", "--name", name, "--user", "clerk", "--user-type", "COMMON USER", "--password-file", pw.fileName()} + where);
        QVERIFY2(r.code == 0, qPrintable(r.err));
        // The same user a second time is refused.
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
            // Names must begin with Velmora; a quote inside one fails the same rule.
            QTest::newRow(qPrintable(b + " no prefix")) << b << "Accounts2026" << "" << "begins with";
            QTest::newRow(qPrintable(b + " quote in name")) << b << "Velmora'x" << "" << "begins with";
        }
        QTest::newRow("sqlite read-only folder") << "sqlite" << "Velmora2026" << "read-only" << "not writable";
        // Nothing listens on port 1 of the loopback address, so opening fails.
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
        // Each refusal leaves the data folder without files.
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
        // The failed creation is not listed, and for SQLite no file is left.
        QVERIFY(!Database::listDatabases(request.params).contains(request.params.database));
        if (backend == "sqlite")
            QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 0);
    }

    // create-db killed at random moments leaves either the whole database or nothing that a list shows
    // or that blocks the next create-db of the same name; the next one also clears the dead parts.
    void killedCreationLeavesNothingHalfMade_data() { TestDatabase::addBackendRows(); }
    void killedCreationLeavesNothingHalfMade()
    {
        QFETCH(QString, backend);
        QTemporaryDir dir;
        const QString name = QString("Velmora_kill%1").arg(QCoreApplication::applicationPid());
        const QString pw = writeFile(dir, "pw", "secret\n");
        const QStringList args = QStringList{"create-db", "--name", name, "--admin", "ADMIN", "--admin-password-file", pw}
            + serverArgs(backend, dir.path());
        // The kills land anywhere within the time a whole creation takes (the quicker of two).
        qint64 duration = std::numeric_limits<qint64>::max();
        for (int run = 0; run < 2; ++run) {
            QElapsedTimer whole;
            whole.start();
            QVERIFY(admin(args).code == 0);
            duration = std::min(duration, whole.elapsed());
            drop(backend, dir.path(), name);
        }

        int halfway = 0;
        // Seeded from the global generator, so the kill moments differ between runs.
        QRandomGenerator random(QRandomGenerator::global()->generate());
        for (int kill = 0; kill < 8; ++kill) {
            QProcess p;
            p.start(QStringLiteral(VELMORA_ADMIN), args);
            QVERIFY(p.waitForStarted());
            // Waits a random 0 to duration milliseconds before the kill.
            QThread::msleep(random.bounded(int(duration) + 1));
            ::kill(pid_t(p.processId()), SIGKILL);
            p.waitForFinished();
            const QStringList listed = admin(QStringList{"list-dbs"} + serverArgs(backend, dir.path())).out.split('\n');
            // Listed means the creation finished, and the administrator must be able to log on.
            if (listed.contains(name)) { // it had finished: the whole database is there
                Database db(where(backend, dir.path(), name));
                QVERIFY(UserStore(db).logOn("ADMIN", "secret").has_value());
            } else {
                // Killed before finishing: the next create-db of the same name must still succeed.
                ++halfway;
                const Run again = admin(args);
                QVERIFY2(again.code == 0, qPrintable(again.err));
            }
            drop(backend, dir.path(), name);
        }
        // At least one of the eight kills must have come before the end, or the test proved
        // nothing.
        QVERIFY2(halfway > 0, "no kill landed before the end of a creation");
        // The last successful creation cleared the parts of the killed ones.
        QVERIFY(admin(args).code == 0);
        if (backend == "sqlite") {
            // Only the finished database file and the password file remain in the folder.
            QCOMPARE(filesIn(dir.path()), (QStringList{name + ".sqlite", "pw"}));
        } else {
            Database maintenance(TestDatabase::postgresServer(), Database::Open::Maintenance);
            // No database named creating-% remains on the server.
            QCOMPARE(maintenance.scalar("SELECT COUNT(*) FROM pg_database WHERE datname LIKE 'creating-%'").toInt(), 0);
        }
        drop(backend, dir.path(), name);
    }

    // Every command takes its database name through the one rule, so none reaches outside the folder.
    void everyCommandChecksTheName_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("name");
        // Path steps, a bare .., a semicolon, a non-ASCII letter and an empty name.
        for (const char *command : {"create-db", "add-user", "set-password", "demo-data", "report", "backup", "drop-db", "restore"})
            for (const char *name : {"../VelmoraOut", "Velmora/../../Out", "Velmora..", "VelmoraX;rm", "VelmoraÜ", ""})
                QTest::newRow(qPrintable(QString("%1 '%2'").arg(command, name))) << command << name;
    }
    void everyCommandChecksTheName()
    {
        QFETCH(QString, command);
        QFETCH(QString, name);
        QTemporaryDir dir;
        const QString folder = dir.filePath("data/inner");
        QVERIFY(QDir().mkpath(folder));
        const QString pw = writeFile(dir, "pw", "secret\n");
        // restore names its new database with --as.
        const QString option = command == "restore" ? "--as" : "--name";
        // One command line carries the options every command needs, so each can fail only on its
        // name.
        const Run r = admin(QStringList{command, option, name, "--admin", "ADMIN", "--admin-password-file", pw, "--user", "X",
                                        "--password-file", pw, "--template", "crChartOfAccount", "--out", dir.filePath("o.csv"),
                                        "--file", dir.filePath("b.bak"), "--yes"}
                            + serverArgs("sqlite", folder));
        QVERIFY(r.code != 0);
        // An empty name gives a message containing "no "; the others name the Velmora rule.
        QVERIFY2(r.err.contains(name.isEmpty() ? "no " : "begins with \"Velmora\""), qPrintable(r.err));
        QCOMPARE(r.err.trimmed().count('\n'), 0);
        // Nothing is created in the folder, above it, or in the temporary folder beside the
        // password file.
        QCOMPARE(filesIn(folder), QStringList{});
        QCOMPARE(filesIn(dir.filePath("data")), QStringList{});
        QCOMPARE(filesIn(dir.path()), QStringList{"pw"});
    }

    // A command on a database that is not there says so and creates nothing.
    void missingDatabaseIsNamed_data()
    {
        QTest::addColumn<QString>("backend");
        QTest::addColumn<QString>("command");
        for (const QString &b : TestDatabase::backends())
            for (const char *command : {"add-user", "set-password", "demo-data", "report"})
                QTest::newRow(qPrintable(b + " " + command)) << b << command;
    }
    void missingDatabaseIsNamed()
    {
        QFETCH(QString, backend);
        QFETCH(QString, command);
        QTemporaryDir dir;
        const QString pw = writeFile(dir, "pw", "secret\n");
        const QString folder = dir.filePath("data");
        QVERIFY(QDir().mkpath(folder));
        // VelmoraNone passes the name rule but does not exist.
        const Run r = admin(QStringList{command, "--name", "VelmoraNone", "--user", "X", "--password-file", pw, "--template",
                                        "crChartOfAccount", "--out", dir.filePath("o.csv")}
                            + serverArgs(backend, folder));
        QVERIFY(r.code != 0);
        const QString server = backend == "sqlite" ? folder : TestDatabase::postgresServer().server;
        // The whole message names the database and the folder or server it was looked for in.
        QCOMPARE(r.err.trimmed(), QString("velmora-admin: no database named VelmoraNone in %1").arg(server));
        QCOMPARE(filesIn(folder), QStringList{});
        // report did not create its output file.
        QVERIFY(!QFileInfo::exists(dir.filePath("o.csv")));
        if (backend == "postgres")
            QVERIFY(!Database::listDatabases(TestDatabase::postgresServer()).contains("VelmoraNone"));
    }

    // A password is read whole, from a file or from standard input alike; what cannot be a password is
    // refused the same way on both.
    void passwordsAreReadWhole_data()
    {
        QTest::addColumn<bool>("fromFile");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QString>("password"); // empty: refused
        QTest::addColumn<QString>("refusal");
        // 3000 + 3 + 3000 = 6003 characters, with a non-ASCII letter, a semicolon and a quote in
        // the middle.
        const QString longOne = QString(3000, u'x') + QStringLiteral("é;'") + QString(3000, u'y');
        for (bool file : {false, true}) {
            const QString via = file ? " (file)" : " (stdin)";
            QTest::newRow(qPrintable("long" + via)) << file << (longOne.toUtf8() + "\n") << longOne << "";
            // Only the first line counts, without its carriage return.
            QTest::newRow(qPrintable("CRLF, later lines ignored" + via)) << file << QByteArray("pw it\r\nsecond\n") << "pw it" << "";
            QTest::newRow(qPrintable("NUL" + via)) << file << QByteArray("abc\0def\n", 8) << "" << "NUL";
            QTest::newRow(qPrintable("not UTF-8" + via)) << file << QByteArray("abc\xff\xfe\n") << "" << "not UTF-8";
            // 40000 bytes exceed the 32767 the refusal names.
            QTest::newRow(qPrintable("longer than a box holds" + via)) << file << QByteArray(40000, 'z') << "" << "at most 32767";
        }
    }
    void passwordsAreReadWhole()
    {
        QFETCH(bool, fromFile);
        QFETCH(QByteArray, input);
        QFETCH(QString, password);
        QFETCH(QString, refusal);
        QTemporaryDir dir;
        NewDatabase request;
        request.params = where("sqlite", dir.path(), "VelmoraPw");
        request.adminName = "ADMIN";
        request.adminPassword = "admin";
        DatabaseCreator::create(request);
        QStringList args{"add-user", "--name", "VelmoraPw", "--user", "CLERK", "--type", "local", "--server", dir.path()};
        if (fromFile)
            args << "--password-file" << writeFile(dir, "pw", input);
        // Without a file the same bytes go to standard input.
        const Run r = admin(args, fromFile ? QByteArray() : input);
        Database db(request.params);
        if (password.isEmpty()) {
            QVERIFY(r.code != 0);
            QVERIFY2(r.err.contains(refusal), qPrintable(r.err));
            QVERIFY(!UserStore(db).exists("CLERK"));
        } else {
            QVERIFY2(r.code == 0, qPrintable(r.err));
            QVERIFY(UserStore(db).checkPassword("CLERK", password));
            // For a password of more than 1023 characters the first 1023 alone must fail, so the
            // whole text was stored.
            if (password.size() > 1023)
                QVERIFY(!UserStore(db).checkPassword("CLERK", password.left(1023)));
        }
    }

    // The books and the password hashes are their owner's: a new data folder is 0700 and a database file
    // (with its log files) 0600; a folder shared with a group on purpose passes its group bits on.
    void filesAreTheOwnersOnly()
    {
        QTemporaryDir dir;
        const QString folder = dir.filePath("new/data");
        const QString pw = writeFile(dir, "pw", "secret\n");
        QVERIFY(admin({"create-db", "--name", "VelmoraOwn", "--admin", "ADMIN", "--admin-password-file", pw, "--type", "local",
                       "--server", folder}).code == 0);
        // Returns the permission bits of a path, including set-id and sticky bits.
        const auto mode = [](const QString &path) {
            struct stat st {};
            ::stat(QFile::encodeName(path).constData(), &st);
            return st.st_mode & 07777;
        };
        QCOMPARE(mode(folder), 0700u);
        // The missing parent folder is created with 0700 as well.
        QCOMPARE(mode(dir.filePath("new")), 0700u);
        QCOMPARE(mode(folder + "/VelmoraOwn.sqlite"), 0600u);
        {
            Database db(where("sqlite", folder, "VelmoraOwn"));
            // A write makes the WAL and shared-memory files appear, so their modes can be checked.
            db.exec("INSERT INTO tblCareOf (Name, Designation, UserName) VALUES ('A', 'B', 'C')");
            QCOMPARE(mode(folder + "/VelmoraOwn.sqlite-wal"), 0600u);
            QCOMPARE(mode(folder + "/VelmoraOwn.sqlite-shm"), 0600u);
        }

        const QString shared = dir.filePath("shared");
        QVERIFY(QDir().mkpath(shared));
        // A group-shared folder with the set-group-id bit: a file created in it is expected as
        // 0660.
        QVERIFY(::chmod(QFile::encodeName(shared).constData(), 02770) == 0);
        QVERIFY(admin({"create-db", "--name", "VelmoraShared", "--admin", "ADMIN", "--admin-password-file", pw, "--type", "local",
                       "--server", shared}).code == 0);
        QCOMPARE(mode(shared + "/VelmoraShared.sqlite"), 0660u);

        // A settings file the program makes holds the hosted server's password: its owner's alone.
        AppSettings settings(dir.filePath("config/velmora.ini"));
        settings.setValue("online/password", "p");
        QCOMPARE(mode(dir.filePath("config/velmora.ini")), 0600u);
        settings.setValue("connection/type", "LOCAL");
        // The settings file stays 0600 after a later write as well.
        QCOMPARE(mode(dir.filePath("config/velmora.ini")), 0600u);
        QCOMPARE(settings.value("online/password"), QStringLiteral("p"));
    }
};

// Runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(TestAdmin)
#include "tst_admin.moc"
