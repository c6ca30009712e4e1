/*
 * Checks backup and restore of the books on each test backend, both through BackupRestore in this
 * process and through the velmora-admin program started as a child process. Every test fills a
 * fresh TestDatabase with demo data and writes into a QTemporaryDir. It then compares a
 * BookSnapshot taken before the backup with one read back from a restored copy. Restored copies
 * get the source's name plus a suffix, and are dropped again when the Restored object goes out of
 * scope. Failure cases check the Verdict's message and that the folder holds exactly the files it
 * held before.
 */
#include "backup/BackupRestore.h"
#include "foundation/Database.h"
#include "foundation/DemoData.h"
#include "support/BookSnapshot.h"
#include "support/TestDatabase.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <thread>

namespace {

// The files in a folder, hidden ones (a partial backup would be one) included.
QStringList filesIn(const QString &folder)
{
    // Sorting by name keeps the list stable, so two listings of the same folder compare equal with
    // QCOMPARE.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// Returns the SHA-256 of a file's bytes.
QByteArray digestOf(const QString &path)
{
    QFile file(path);
    // A missing or unreadable file gives an empty array, so comparing against an empty array
    // checks that no file was written.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(&file);
    return hash.result();
}

// A restored copy of a test database, dropped again at the end of the test.
class Restored
{
public:
    // The copy's name is the source database name with the suffix added, on the same server. For
    // example, Velmora plus "_copy" gives Velmora_copy.
    Restored(const TestDatabase &source, const QString &suffix) : params_(source.params().withDatabase(source.params().database + suffix)) {}
    // The drop's Verdict is ignored, so the destructor also passes when a test has already dropped
    // the copy itself.
    ~Restored() { BackupRestore(params_).dropDatabase(); }
    const ConnectionParams &params() const { return params_; }
    const QString &name() const { return params_.database; }
    // Returns an empty string when the copy holds the same rows, with sequences compared, as the
    // expected snapshot.
    QString difference(const BookSnapshot &expected) const
    {
        Database db(params_);
        return BookSnapshot(db, BookSnapshot::Sequences::Compare).differenceFrom(expected);
    }

private:
    ConnectionParams params_;
};

struct Run
{
    // Stays -1 only if a Run is built without running anything.
    int code = -1;
    QString out, err;
};

// velmora-admin, optionally under a limit on the size of any file it writes (a disk that fills up).
Run admin(const QStringList &args, qint64 fileSizeLimitKiB = 0)
{
    QProcess p;
    // A positive limit runs the program under bash with `ulimit -f`, which counts in 1024-byte
    // blocks. The program path and each argument are wrapped in single quotes, and `exec` makes
    // the admin program take the shell's place.
    if (fileSizeLimitKiB > 0) {
        // SIGXFSZ ignored, so a write past the limit fails with EFBIG the way a full disk fails with ENOSPC.
        QStringList quoted;
        for (const QString &a : QStringList{QStringLiteral(VELMORA_ADMIN)} + args)
            quoted << u'\'' + a + u'\'';
        p.start(QStringLiteral("bash"), {QStringLiteral("-c"), QStringLiteral("ulimit -f %1; trap '' XFSZ; exec %2").arg(fileSizeLimitKiB).arg(quoted.join(u' '))});
    } else {
        p.start(QStringLiteral(VELMORA_ADMIN), args);
    }
    // Closing stdin means that any prompt the program might print gets end of input instead of
    // waiting.
    p.closeWriteChannel();
    // Waits at most five minutes; the exit code and both output streams are read whatever the wait
    // returned.
    p.waitForFinished(300000);
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

QStringList whereArgs(const ConnectionParams &p)
{
    // A SQLite database is addressed as type local with only --server; other backends also pass a
    // port and a login.
    if (p.isSqlite())
        return {QStringLiteral("--type"), QStringLiteral("local"), QStringLiteral("--server"), p.server};
    return {QStringLiteral("--type"), QStringLiteral("offline"), QStringLiteral("--server"), p.server, QStringLiteral("--port"),
            QString::number(p.port), QStringLiteral("--login"), p.user};
}

QStringList backupArgs(const ConnectionParams &p, const QString &file)
{
    // Arguments for the admin program's backup command, naming the database and the archive file,
    // followed by where the database lives.
    return QStringList{QStringLiteral("backup"), QStringLiteral("--name"), p.database, QStringLiteral("--file"), file} + whereArgs(p);
}

void seed(Database &db, int scale = 1)
{
    // Demo books for 2026 at the given scale, plus a closing date at the end of 2025.
    DemoData(db).fill(scale, 2026);
    db.exec(QStringLiteral("INSERT INTO tblClosingDate (ClosingDate) VALUES ('2025-12-31')"));
}

} // namespace

// Every data function except failedBackupLeavesNoFile_data uses addBackendRows, so each of those
// tests runs once per backend and reads it as the "backend" column.
class TestBackup : public QObject
{
    Q_OBJECT
private slots:
    void restoreGivesSameRows_data() { TestDatabase::addBackendRows(); }
    void restoreGivesSameRows();
    void secondBackupAddsSet_data() { TestDatabase::addBackendRows(); }
    void secondBackupAddsSet();
    void backupWhileAnotherWrites_data() { TestDatabase::addBackendRows(); }
    void backupWhileAnotherWrites();
    void failedBackupLeavesNoFile_data();
    void failedBackupLeavesNoFile();
    void fullDiskKeepsEarlierSets_data() { TestDatabase::addBackendRows(); }
    void fullDiskKeepsEarlierSets();
    void restoreNeverWritesOver_data() { TestDatabase::addBackendRows(); }
    void restoreNeverWritesOver();
    void dropDatabase_data() { TestDatabase::addBackendRows(); }
    void dropDatabase();
    void adminCommands_data() { TestDatabase::addBackendRows(); }
    void adminCommands();
};

void TestBackup::restoreGivesSameRows()
{
    QFETCH(QString, backend);
    TestDatabase t(backend);
    seed(t.db());
    const BookSnapshot original(t.db(), BookSnapshot::Sequences::Compare);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("year.bak"));

    BackupSet written;
    // The BackupSet out-parameter reports the set number and database name written into the
    // archive.
    const Verdict backup = BackupRestore(t.params()).backupToFile(file, &written);
    QVERIFY2(backup, qPrintable(backup.message));
    QCOMPARE(written.number, 1);
    QCOMPARE(written.database, t.params().database);
    // Only the archive is left in the folder, and no temporary or hidden partial file beside it.
    QCOMPARE(filesIn(dir.path()), QStringList{QStringLiteral("year.bak")});

    Restored copy(t, QStringLiteral("_copy"));
    const Verdict restore = BackupRestore(t.params()).restoreFromFile(file, copy.name());
    QVERIFY2(restore, qPrintable(restore.message));
    const QString difference = copy.difference(original);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
    // The seeded books at scale 1 hold 1000 ledger lines, so the empty difference above cannot
    // come from comparing two empty books.
    QVERIFY(original.rowCount(QStringLiteral("tblPartyBalance")) == 1000);
}

void TestBackup::secondBackupAddsSet()
{
    QFETCH(QString, backend);
    TestDatabase t(backend);
    seed(t.db());
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("year.bak"));
    const BackupRestore backup(t.params());
    QVERIFY(backup.backupToFile(file));
    // Taken after the first backup and before any change, so it stands for what set 1 holds.
    const BookSnapshot first(t.db(), BookSnapshot::Sequences::Compare);
    t.db().exec(QStringLiteral("INSERT INTO tblCareOf (Name, Designation) VALUES ('HAJI NEW', 'GUIDE')"));
    const BookSnapshot second(t.db(), BookSnapshot::Sequences::Compare);
    // A second backup to the same file adds a set to the archive instead of replacing the file.
    QVERIFY(backup.backupToFile(file));

    const QList<BackupSet> sets = BackupArchive(file).sets();
    QCOMPARE(sets.size(), 2);
    QCOMPARE(sets[0].number, 1);
    QCOMPARE(sets[1].number, 2);
    QVERIFY(sets[0].created <= sets[1].created);

    Restored newest(t, QStringLiteral("_newest")), older(t, QStringLiteral("_first"));
    // With no set number the newest set is restored; passing 1 picks the first.
    QVERIFY(backup.restoreFromFile(file, newest.name()));
    QVERIFY(newest.difference(second).isEmpty());
    QVERIFY(backup.restoreFromFile(file, older.name(), 1));
    QVERIFY(older.difference(first).isEmpty());
    // Set 3 does not exist, and the message gives the range the archive holds.
    const Verdict missing = backup.restoreFromFile(file, t.params().database + QStringLiteral("_none"), 3);
    QCOMPARE(missing.message, QStringLiteral("Restore not completed: The backup file %1 has no backup set 3; it holds sets 1 to 2")
                                  .arg(QDir::toNativeSeparators(file)));
}

void TestBackup::backupWhileAnotherWrites()
{
    // Another workstation posts two-line vouchers without a pause while the backup runs. The backup holds
    // each voucher whole or not at all, and its running totals agree with its lines.
    QFETCH(QString, backend);
    TestDatabase t(backend);
    seed(t.db(), 3);
    std::atomic<int> posted = 0;
    std::atomic<bool> stop = false;
    // The writer uses its own Database connection, as another workstation would.
    std::thread writer([&] {
        Database other(t.params());
        for (int n = 1; !stop; ++n) {
            // Each voucher's two lines are committed in one transaction, and posted counts only
            // committed vouchers.
            other.transact([&] {
                for (const char *code : {"12-10-001", "19-10-001"}) {
                    // Code 12-10-001 is credited and 19-10-001 debited by the same amount, so each
                    // voucher balances to zero. For n = 3 that is CR 30000 (balance -30000) and DR
                    // 30000 (balance +30000), both with VoucherNo 100003.
                    const qint64 amount = code[0] == '1' && code[1] == '2' ? -n * 10000 : n * 10000;
                    other.exec(QStringLiteral("INSERT INTO tblPartyBalance (VoucherType, VoucherNo, VDate, PartyCode, PartyName, PartyDR, "
                                              "PartyCR, PartyBalance, PartyDesc) VALUES ('JV', ?, '2026-12-01', ?, 'X', ?, ?, ?, 'CONCURRENT')"),
                               {100000 + n, QString::fromLatin1(code), qMax<qint64>(amount, 0), qMax<qint64>(-amount, 0), amount});
                }
            });
            ++posted;
        }
    });
    // Waits for ten vouchers so that the writer is already running when the backup starts.
    while (posted < 10)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    QTemporaryDir dir;
    // At least atStart vouchers are committed before the backup begins, and at most atEnd by the
    // time it returns. These two counts bound what the backup can hold.
    const int atStart = posted;
    const Verdict backup = BackupRestore(t.params()).backupToFile(dir.filePath(QStringLiteral("busy.bak")));
    const int atEnd = posted;
    // Ten more vouchers after the backup keep the writer busy through the whole backup, not only
    // at its start.
    while (posted < atEnd + 10)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // The writer is stopped and joined before any QVERIFY can return early from this function
    // while the thread still uses t.
    stop = true;
    writer.join();
    QVERIFY2(backup, qPrintable(backup.message));
    QVERIFY2(atEnd > atStart, "the writer posted nothing while the backup ran");

    Restored copy(t, QStringLiteral("_busy"));
    QVERIFY(BackupRestore(t.params()).restoreFromFile(dir.filePath(QStringLiteral("busy.bak")), copy.name()));
    Database restored(copy.params());
    QSqlQuery q = restored.exec(QStringLiteral("SELECT COUNT(*), COUNT(DISTINCT VoucherNo), SUM(PartyBalance) FROM tblPartyBalance "
                                               "WHERE PartyDesc = 'CONCURRENT'"));
    QVERIFY(q.next());
    const int lines = q.value(0).toInt(), vouchers = q.value(1).toInt();
    // Two lines per distinct voucher number means no voucher was cut in half. A zero sum over
    // these lines, checked next, also shows that both sides of each voucher arrived.
    QCOMPARE(lines, 2 * vouchers);
    QCOMPARE(q.value(2).toLongLong(), 0);
    QVERIFY(vouchers >= atStart && vouchers <= atEnd);
    const QString totals = keptTotalsDisagreement(restored);
    QVERIFY2(totals.isEmpty(), qPrintable(totals));
}

void TestBackup::failedBackupLeavesNoFile_data()
{
    QTest::addColumn<QString>("backend");
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("message");
    for (const QString &backend : TestDatabase::backends()) {
        const auto row = [&](const char *fault, const char *message) {
            // Each row name is the backend followed by the fault, such as "postgres server gone".
            // The message column holds a fragment that the failure message must contain.
            QTest::newRow(qPrintable(backend + u' ' + QString::fromLatin1(fault))) << backend << QString::fromLatin1(fault) << QString::fromLatin1(message);
        };
        row("folder not writable", "is not writable");
        row("folder missing", "does not exist");
        row("file not a backup", "is not a Velmora TMS backup file");
        // SQLite reports a missing database file itself, while other backends report the failure
        // of pg_dump.
        row("database gone", backend == QLatin1String("sqlite") ? "does not exist" : "pg_dump failed");
        // Only the server backend has a port to move away from.
        if (backend == QLatin1String("postgres"))
            row("server gone", "pg_dump failed");
    }
}

void TestBackup::failedBackupLeavesNoFile()
{
    QFETCH(QString, backend);
    QFETCH(QString, fault);
    QFETCH(QString, message);
    TestDatabase t(backend);
    seed(t.db());
    QTemporaryDir dir;
    ConnectionParams source = t.params();
    QString file = dir.filePath(QStringLiteral("year.bak"));
    QByteArray unrelated;
    if (fault == QLatin1String("folder not writable")) {
        // The folder is left readable and enterable but not writable.
        QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner));
    } else if (fault == QLatin1String("folder missing")) {
        file = dir.filePath(QStringLiteral("no/such/folder/year.bak"));
    } else if (fault == QLatin1String("file not a backup")) {
        QFile other(file);
        QVERIFY(other.open(QIODevice::WriteOnly));
        other.write("minutes of the meeting\n");
        other.close();
        // The unrelated file's digest is kept so the test can check afterwards that the failed
        // backup did not touch it.
        unrelated = digestOf(file);
    } else if (fault == QLatin1String("database gone")) {
        source.database += QStringLiteral("_gone");
    } else {
        // Any fault not matched above is "server gone".
        source.port += 1; // no server listens there
    }
    const QStringList before = filesIn(dir.path());

    const Verdict verdict = BackupRestore(source).backupToFile(file);
    // Write permission is given back before the checks, so the temporary folder can be removed
    // even when a check fails.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QVERIFY(!verdict);
    QVERIFY2(verdict.message.startsWith(QStringLiteral("Backup not completed: ")), qPrintable(verdict.message));
    QVERIFY2(verdict.message.contains(message), qPrintable(verdict.message));
    // The same listing as before the backup, so no partial or hidden file is left behind.
    QCOMPARE(filesIn(dir.path()), before);
    // For faults where no file existed, both digests are empty; for the unrelated file, its bytes
    // must be unchanged.
    QCOMPARE(digestOf(file), unrelated); // an unrelated file is left as it was
    if (fault == QLatin1String("database gone") && backend == QLatin1String("sqlite"))
        QVERIFY(!QFile::exists(source.filePath())); // and no empty database made up on the way
}

void TestBackup::fullDiskKeepsEarlierSets()
{
    // The disk fills up while a second set is being added: the file keeps its first set, byte for byte,
    // and no partial file is left beside it.
    QFETCH(QString, backend);
    TestDatabase t(backend);
    seed(t.db());
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("year.bak"));
    const QStringList args = backupArgs(t.params(), file);
    Run first = admin(args);
    QVERIFY2(first.code == 0, qPrintable(first.err));
    QVERIFY2(first.out.contains(QStringLiteral("backup set 1 of")), qPrintable(first.out));
    const QByteArray digest = digestOf(file);
    const qint64 size = QFileInfo(file).size();

    // Room for one more copy of the database, not for the archive of two sets.
    const Run second = admin(args, size * 3 / 2 / 1024);
    QVERIFY(second.code != 0);
    QVERIFY2(second.err.contains(QStringLiteral("Backup not completed: ")), qPrintable(second.err));
    // The file's bytes are the same as after the first backup, so the failed append did not change
    // the existing archive.
    QCOMPARE(digestOf(file), digest);
    QCOMPARE(filesIn(dir.path()), QStringList{QStringLiteral("year.bak")});
    QCOMPARE(BackupArchive(file).sets().size(), 1);
}

void TestBackup::restoreNeverWritesOver()
{
    QFETCH(QString, backend);
    TestDatabase t(backend);
    seed(t.db());
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("year.bak"));
    QVERIFY(BackupRestore(t.params()).backupToFile(file));
    t.db().exec(QStringLiteral("INSERT INTO tblCareOf (Name) VALUES ('AFTER THE BACKUP')"));
    const BookSnapshot open(t.db(), BookSnapshot::Sequences::Compare);

    // Into the open database's own name: refused, the database untouched.
    const Verdict over = BackupRestore(t.params()).restoreFromFile(file, t.params().database);
    QVERIFY(!over);
    QVERIFY2(over.message.contains(QStringLiteral("already exists")), qPrintable(over.message));
    // The refusal also leaves the open database's rows and sequences exactly as they were.
    QVERIFY(BookSnapshot(t.db(), BookSnapshot::Sequences::Compare).differenceFrom(open).isEmpty());
    QVERIFY(!BackupRestore(t.params()).restoreFromFile(file, QStringLiteral("Velmora 2027")));

    // A set of the other kind of database is not restored onto this one.
    if (backend == QLatin1String("postgres")) {
        // A SQLite database used only to produce an archive of the local kind.
        TestDatabase local(QStringLiteral("sqlite"));
        const QString localFile = dir.filePath(QStringLiteral("local.bak"));
        QVERIFY(BackupRestore(local.params()).backupToFile(localFile));
        const Verdict kind = BackupRestore(t.params()).restoreFromFile(localFile, t.params().database + QStringLiteral("_local"));
        QVERIFY2(kind.message.contains(QStringLiteral("holds a LOCAL database")), qPrintable(kind.message));
        // The refused restore created no database on the server under the target name.
        QVERIFY(!Database::listDatabases(TestDatabase::postgresServer()).contains(t.params().database + QStringLiteral("_local")));
    }
}

void TestBackup::dropDatabase()
{
    QFETCH(QString, backend);
    TestDatabase t(backend);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("year.bak"));
    QVERIFY(BackupRestore(t.params()).backupToFile(file));
    ConnectionParams server = t.params();
    // Parameters with no database name are used only to list the databases on the server.
    server.database.clear();

    const Verdict missing = BackupRestore(t.params().withDatabase(QStringLiteral("VelmoraNeverMade"))).dropDatabase();
    // Dropping a database that does not exist fails with a message naming it, and no other
    // database is dropped.
    QVERIFY(missing.message.startsWith(QStringLiteral("The database VelmoraNeverMade does not exist")));
    QVERIFY(Database::listDatabases(server).contains(t.params().database));

    const ConnectionParams copy = t.params().withDatabase(t.params().database + QStringLiteral("_drop"));
    QVERIFY(BackupRestore(t.params()).restoreFromFile(file, copy.database));
    if (backend == QLatin1String("postgres")) {
        // Still open on a workstation: refused rather than cut off.
        Database user(copy);
        const Verdict inUse = BackupRestore(copy).dropDatabase();
        QVERIFY2(inUse.message.startsWith(QStringLiteral("Drop not completed: ")), qPrintable(inUse.message));
        QVERIFY(Database::listDatabases(server).contains(copy.database));
    }
    // The connection opened above is closed by now, so the drop goes through.
    QVERIFY(BackupRestore(copy).dropDatabase());
    QVERIFY(!Database::listDatabases(server).contains(copy.database));
    QVERIFY(Database::listDatabases(server).contains(t.params().database));
}

void TestBackup::adminCommands()
{
    QFETCH(QString, backend);
    TestDatabase t(backend);
    seed(t.db());
    const BookSnapshot original(t.db(), BookSnapshot::Sequences::Compare);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("year.bak"));
    const QStringList where = whereArgs(t.params());
    Restored copy(t, QStringLiteral("_adm"));

    Run r = admin(backupArgs(t.params(), file));
    QVERIFY2(r.code == 0, qPrintable(r.err));
    r = admin(QStringList{QStringLiteral("restore"), QStringLiteral("--file"), file, QStringLiteral("--list")} + where);
    // Listing prints one line per set, starting with its number; with a single set, the output
    // starts with "1" followed by two spaces.
    QVERIFY2(r.code == 0 && r.out.startsWith(QStringLiteral("1  ")) && r.out.contains(t.params().database), qPrintable(r.out + r.err));
    // Without --as the restore is refused, so an archive is never restored over the database it
    // came from.
    r = admin(QStringList{QStringLiteral("restore"), QStringLiteral("--file"), file} + where);
    QVERIFY(r.code != 0);
    QVERIFY2(r.err.contains(QStringLiteral("restored into a new database")), qPrintable(r.err));
    r = admin(QStringList{QStringLiteral("restore"), QStringLiteral("--file"), file, QStringLiteral("--as"), copy.name()} + where);
    QVERIFY2(r.code == 0, qPrintable(r.err));
    QVERIFY(copy.difference(original).isEmpty());

    // Dropping requires --yes; without it the command fails and the copy remains.
    r = admin(QStringList{QStringLiteral("drop-db"), QStringLiteral("--name"), copy.name()} + where);
    QVERIFY(r.code != 0);
    QVERIFY2(r.err.contains(QStringLiteral("add --yes")), qPrintable(r.err));
    r = admin(QStringList{QStringLiteral("drop-db"), QStringLiteral("--name"), copy.name(), QStringLiteral("--yes")} + where);
    QVERIFY2(r.code == 0, qPrintable(r.err));
    // A second drop fails because the database is gone. Restored's destructor then ignores the
    // same failure at the end of the test.
    r = admin(QStringList{QStringLiteral("drop-db"), QStringLiteral("--name"), copy.name(), QStringLiteral("--yes")} + where);
    QVERIFY(r.err.contains(QStringLiteral("does not exist")));
}

QTEST_GUILESS_MAIN(TestBackup)
#include "tst_backup.moc"
