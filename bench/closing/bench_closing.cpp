// End-year processing up to the middle of the year and the removal of the data after it, on a demo book,
// each side by side with
//   - the same set-based statements run bare by the database's own client (sqlite3, psql), and
//   - the statement-per-row way (one autocommitted statement per account and per deleted line, grouped by
//     code and name), run on the same data for a bounded time and scaled to the whole book;
// then backup and restore of the book: time and size.
//
//   bench_closing sqlite|postgres [SCALE] [SECONDS-FOR-THE-SLOW-WAY]
//
// Scale 1000 gives about a million voucher lines. PostgreSQL is the server named by VELMORA_TEST_PGHOST,
// VELMORA_TEST_PGPORT and VELMORA_TEST_PGUSER; the databases are created for the run and dropped after it.
#include "backup/BackupRestore.h"
#include "closing/DataRemoval.h"
#include "closing/EndYearProcess.h"
#include "foundation/Database.h"
#include "foundation/DatabaseCreator.h"
#include "foundation/DateText.h"
#include "foundation/DemoData.h"
#include "foundation/Money.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>

namespace {

// MidYear is the cut date for both end-year processing and removal. Today is passed as the work's
// entry date and stamped on inserted opening lines.
const QDate MidYear{2026, 6, 30};
const QDate Today{2026, 12, 12};

double seconds(const QElapsedTimer &t)
{
    return t.nsecsElapsed() / 1e9;
}

double mebibytes(qint64 bytes)
{
    return bytes / 1048576.0;
}

// For SQLite the size is the database file's size. For PostgreSQL a maintenance connection asks
// the server for pg_database_size.
qint64 databaseSize(const ConnectionParams &p)
{
    if (p.isSqlite())
        return QFileInfo(p.filePath()).size();
    Database db(p, Database::Open::Maintenance);
    return db.scalar(QStringLiteral("SELECT pg_database_size(?)"), {p.database}).toLongLong();
}

// A fresh copy of the demo book for one contender.
ConnectionParams copyOf(const ConnectionParams &source, const QString &suffix)
{
    // The copy is named after the source plus the contender's suffix. QFile::copy does not
    // overwrite, so a leftover file of that name stops the run.
    const ConnectionParams copy = source.withDatabase(source.database + suffix);
    if (source.isSqlite()) {
        if (!QFile::copy(source.filePath(), copy.filePath()))
            qFatal("cannot copy %s", qPrintable(source.filePath()));
    } else {
        Database maintenance(source, Database::Open::Maintenance);
        // CREATE DATABASE ... TEMPLATE clones the source on the server. PostgreSQL refuses this
        // while other sessions are connected to the template, which is why main closes its own
        // connection before any copy is made.
        maintenance.execUtility(QStringLiteral("CREATE DATABASE \"%1\" TEMPLATE \"%2\"").arg(copy.database, source.database));
    }
    return copy;
}

void drop(const ConnectionParams &p)
{
    // A failed drop is only reported, so the remaining contenders still run.
    if (const Verdict v = BackupRestore(p).dropDatabase(); !v)
        std::fprintf(stderr, "%s\n", qPrintable(v.message));
}

// Runs one contender on a fresh copy of the demo book, dropped again after it.
template<typename Run>
auto onCopy(const ConnectionParams &source, const QString &suffix, Run run)
{
    // Every contender starts from an untouched copy of the same book, and the source itself is
    // never changed by the work.
    const ConnectionParams copy = copyOf(source, suffix);
    const auto result = run(copy);
    drop(copy);
    return result;
}

// Each contender must leave the book as the work should: one line per account up to the date after
// end-year processing, no line after it after the removal.
void checkResult(const ConnectionParams &p, bool endYear)
{
    // For end-year processing, COUNT(*) - COUNT(DISTINCT PartyCode) of zero means one line per
    // account up to the date, and every such line must be an opening balance. For removal, no line
    // may remain after the date.
    Database db(p);
    const QVariantList d{DateText::toSql(MidYear)};
    const bool right = endYear
        ? db.scalar(QStringLiteral("SELECT COUNT(*) - COUNT(DISTINCT PartyCode) FROM tblPartyBalance WHERE VDate <= ?"), d).toLongLong() == 0
              && db.scalar(QStringLiteral("SELECT COUNT(*) FROM tblPartyBalance WHERE VDate <= ? AND PartyDesc <> 'OPENING BALANCE'"), d).toLongLong() == 0
        : db.scalar(QStringLiteral("SELECT COUNT(*) FROM tblPartyBalance WHERE VDate > ?"), d).toLongLong() == 0;
    if (!right)
        qFatal("%s did not do its work on %s", endYear ? "end-year processing" : "the removal", qPrintable(p.database));
}

// Our way, through the program: the safety backup and the work in one transaction, timed apart by the
// progress reports.
struct Timed
{
    // backup is the seconds until step 2 is reported. work is the seconds from step 2 to the last
    // step.
    double backup = 0, work = 0;
};

Timed runOurs(const ConnectionParams &p, bool endYear, const QString &backupFile)
{
    Database db(p);
    QElapsedTimer timer;
    timer.start();
    double workStarted = 0, completed = 0;
    // The times are read only from the progress reports. If step 2 or the last step is never
    // reported, the matching value stays 0.
    const WorkProgress progress = [&](int step, int steps, const QString &) {
        if (step == 2)
            workStarted = seconds(timer);
        if (step == steps)
            completed = seconds(timer);
    };
    const Verdict v = endYear ? EndYearProcess(db).run(MidYear, QStringLiteral("ADMIN"), Today, backupFile, progress)
                              : DataRemoval(db).run(MidYear, backupFile, progress);
    if (!v)
        qFatal("%s", qPrintable(v.message));
    checkResult(p, endYear);
    // For example, step 2 reported at 3.0 s and the last step at 10.5 s gives backup 3.0 and work
    // 7.5.
    return {workStarted, completed - workStarted};
}

// Strings are quoted with their single quotes doubled, so it's becomes 'it''s'. Numbers and other
// types are written as their text.
QString literal(const QVariant &v)
{
    if (v.typeId() == QMetaType::QString)
        return u'\'' + v.toString().replace(u'\'', QLatin1String("''")) + u'\'';
    return v.toString();
}

// The same statements as the program runs, with their values written in, run by the database's own client
// in one transaction.
double runBare(const ConnectionParams &p, const std::function<QList<WorkStep>(Database &)> &statements, const QString &folder)
{
    QList<WorkStep> steps;
    {
        // The statements are built on a connection that is closed again before the client starts,
        // so only the client holds the book while it is timed.
        Database db(p);
        steps = statements(db);
    }
    // SQLite: .bail on stops at the first error, synchronous=FULL syncs on commit, and BEGIN
    // IMMEDIATE takes the write lock at once. PostgreSQL: the closing-date row is locked FOR
    // UPDATE inside the transaction.
    QString script = p.isSqlite() ? QStringLiteral(".bail on\nPRAGMA synchronous=FULL;\nBEGIN IMMEDIATE;\n")
                                  : QStringLiteral("BEGIN;\nSELECT ClosingDate FROM tblClosingDate FOR UPDATE;\n");
    for (const WorkStep &s : steps) {
        QString sql = s.sql;
        // Values fill the placeholders left to right, each replacing the first ? still in the
        // text, e.g. VDate <= ? becomes VDate <= 'the date text'.
        for (const QVariant &value : s.values)
            sql.replace(sql.indexOf(u'?'), 1, literal(value));
        script += sql + QStringLiteral(";\n");
    }
    script += QStringLiteral("COMMIT;\n");
    const QString path = folder + QStringLiteral("/bare.sql");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
    file.write(script.toUtf8());
    file.close();

    QProcess client;
    if (p.isSqlite()) {
        client.setStandardInputFile(path);
        client.start(QStringLiteral("sqlite3"), {p.filePath()});
    } else {
        client.start(QStringLiteral("psql"), {QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-v"), QStringLiteral("ON_ERROR_STOP=1"),
                                              QStringLiteral("-h"), p.server, QStringLiteral("-p"), QString::number(p.port),
                                              QStringLiteral("-U"), p.user, QStringLiteral("-d"), p.database, QStringLiteral("-f"), path});
    }
    // The timer starts after the process is launched, so it covers the client's start-up and its
    // whole run but not the writing of the script.
    QElapsedTimer timer;
    timer.start();
    // waitForFinished(-1) waits without a time limit. A nonzero exit, as .bail on or ON_ERROR_STOP
    // gives on a failed statement, ends the run with the client's stderr.
    if (!client.waitForStarted() || !client.waitForFinished(-1) || client.exitCode() != 0)
        qFatal("the client failed: %s", client.readAllStandardError().constData());
    return seconds(timer);
}

// End-year processing one autocommitted statement at a time, grouped by code and name, as the old
// program did it. The per-account part runs whole; the deletes run for `budget` seconds and are scaled.
struct Slow
{
    // accounts is the seconds for everything before the deletes, perDelete is the mean seconds per
    // delete, and estimate is accounts + perDelete × deletesAll.
    double accounts = 0, perDelete = 0, estimate = 0;
    qint64 deletesRun = 0, deletesAll = 0;
};

Slow runStatementPerRow(const ConnectionParams &p, double budget)
{
    Database db(p);
    const QVariant d = DateText::toSql(MidYear);
    Slow slow;
    QElapsedTimer timer;
    timer.start();
    db.exec(QStringLiteral("UPDATE tblClosingDate SET ClosingDate = ?"), {d});
    db.exec(QStringLiteral("DELETE FROM tblOtherServices WHERE ServiceDate <= ?"), {d});
    // The count's result is discarded. The query still runs inside the timed sequence.
    db.scalar(QStringLiteral("SELECT COUNT(PartyCode) FROM tblPartyBalance"));
    struct Group { QString code, name; qint64 balance; };
    QList<Group> groups;
    {
        // Grouping is by code and name, so a code written under two names gives two groups, each
        // handled as its own account below.
        QSqlQuery q = db.exec(QStringLiteral("SELECT SUM(PartyBalance), PartyCode, PartyName, COUNT(PartyCode) FROM tblPartyBalance "
                                             "WHERE VDate <= ? GROUP BY PartyCode, PartyName ORDER BY PartyCode"), {d});
        while (q.next())
            groups.append({q.value(1).toString(), q.value(2).toString(), Money::fromDb(q.value(0)).toDb()});
    }
    const QVariantList stamp{QStringLiteral("ADMIN"), DateText::toSql(Today)};
    for (const Group &g : groups) {
        const bool has = db.scalar(QStringLiteral("SELECT PartyCode FROM tblPartyBalance WHERE PartyCode = ? AND PartyDesc = 'OPENING BALANCE'"),
                                   {g.code}).isValid();
        // A zero or positive balance goes to DR and a negative one to CR as its absolute value,
        // e.g. -500 gives DR 0 and CR 500.
        const qint64 dr = g.balance >= 0 ? g.balance : 0, cr = g.balance < 0 ? -g.balance : 0;
        // The UPDATE moves any existing JV 0 line of the code to the cut date. The INSERT adds an
        // opening line only when none was found for the code.
        db.exec(QStringLiteral("UPDATE tblPartyBalance SET VDate = ?, PartyDR = ?, PartyCR = ?, PartyBalance = ? "
                               "WHERE PartyCode = ? AND VoucherType = 'JV' AND VoucherNo = 0"),
                {d, dr, cr, g.balance, g.code});
        if (!has)
            db.exec(QStringLiteral("INSERT INTO tblPartyBalance (VoucherType, VoucherNo, VDate, PartyCode, PartyName, PartyDR, PartyCR, "
                                   "PartyBalance, PartyDesc, UserName, EntryDate) VALUES ('JV', 0, ?, ?, ?, ?, ?, ?, 'OPENING BALANCE', ?, ?)"),
                    QVariantList{d, g.code, g.name, dr, cr, g.balance} + stamp);
    }
    QList<qint64> serials;
    {
        // The serials are collected in full before deleting begins, so every delete runs with no
        // read still open on the table.
        QSqlQuery q = db.exec(QStringLiteral("SELECT SrNo FROM tblPartyBalance WHERE PartyDesc <> 'OPENING BALANCE' AND VDate <= ? ORDER BY SrNo"), {d});
        while (q.next())
            serials << q.value(0).toLongLong();
    }
    slow.accounts = seconds(timer);
    QElapsedTimer deleting;
    deleting.start();
    for (qint64 serial : serials) {
        db.exec(QStringLiteral("DELETE FROM tblPartyBalance WHERE SrNo = ?"), {serial});
        // The clock is checked only every 100 deletes. A run therefore does at least 100 deletes
        // when there are that many, and can pass the budget by up to 99 more.
        if (++slow.deletesRun % 100 == 0 && seconds(deleting) > budget)
            break;
    }
    slow.deletesAll = serials.size();
    // qMax keeps the division defined when there is nothing to delete.
    slow.perDelete = seconds(deleting) / qMax<qint64>(1, slow.deletesRun);
    // For example, 12 s for the accounts, 2 ms per delete and 500000 deletes give 12 + 1000 = 1012
    // s.
    slow.estimate = slow.accounts + slow.perDelete * slow.deletesAll;
    return slow;
}

// The removal of data as the old program did it: its two statements, each committed by itself.
double runRemovalAutocommit(const ConnectionParams &p)
{
    Database db(p);
    QElapsedTimer timer;
    timer.start();
    // No transaction wraps the statements, so each one commits by itself. No safety backup is
    // taken and no result check follows.
    for (const WorkStep &s : DataRemoval(db).statements(MidYear))
        db.exec(s.sql, s.values);
    return seconds(timer);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString backend = args.value(1, QStringLiteral("sqlite"));
    // Scale defaults to 1000, and the slow way's delete budget to 30 seconds.
    const int scale = args.value(2, QStringLiteral("1000")).toInt();
    const double budget = args.value(3, QStringLiteral("30")).toDouble();

    // The temporary folder holds the SQLite book, the safety backups, the bare script and the
    // backup file, and is removed when the run ends.
    QTemporaryDir dir;
    NewDatabase request;
    if (backend == QLatin1String("sqlite")) {
        request.params.type = ServerType::Local;
        request.params.server = dir.path();
    } else {
        request.params.type = ServerType::Offline;
        // The PostgreSQL server, port and login come from the environment. The copies and the
        // restored book are made on the same server.
        request.params.server = qEnvironmentVariable("VELMORA_TEST_PGHOST");
        request.params.port = qEnvironmentVariableIntValue("VELMORA_TEST_PGPORT");
        request.params.user = qEnvironmentVariable("VELMORA_TEST_PGUSER");
    }
    // The process id in the name keeps the databases of concurrent runs apart.
    request.params.database = QStringLiteral("VelmoraBenchClosing%1").arg(QCoreApplication::applicationPid());
    request.adminName = QStringLiteral("ADMIN");
    request.adminPassword = QStringLiteral("bench");
    request.closingDate = QDate(2025, 12, 31);
    DemoData::Counts counts;
    // thenFill runs on the newly created database, and the counts it returns are kept for the
    // printout.
    request.thenFill = [&](Database &db) { counts = DemoData(db).fill(scale); };
    QElapsedTimer creation;
    creation.start();
    DatabaseCreator::create(request);
    const ConnectionParams source = request.params;
    qint64 accounts = 0, upToDate = 0;
    {
        // This connection is closed at the end of the block, before any copy is taken from the
        // source.
        Database db(source);
        accounts = db.scalar(QStringLiteral("SELECT COUNT(DISTINCT PartyCode) FROM tblPartyBalance")).toLongLong();
        upToDate = db.scalar(QStringLiteral("SELECT COUNT(*) FROM tblPartyBalance WHERE VDate <= ?"), {DateText::toSql(MidYear)}).toLongLong();
    }
    std::printf("%s, demo data scale %d: %lld voucher lines of %lld accounts (%lld up to %s), %.1f MiB, made in %.1f s\n",
                qPrintable(backend), scale, static_cast<long long>(counts.voucherLines), static_cast<long long>(accounts),
                static_cast<long long>(upToDate), qPrintable(DateText::toDmy(MidYear)), mebibytes(databaseSize(source)),
                creation.elapsed() / 1000.0);

    // End-year processing.
    const Timed endYear = onCopy(source, QStringLiteral("_ours"), [&](const ConnectionParams &p) {
        return runOurs(p, true, dir.filePath(QStringLiteral("safety-end-year.bak")));
    });
    const double endYearBare = onCopy(source, QStringLiteral("_bare"), [&](const ConnectionParams &p) {
        const double time = runBare(p, [](Database &db) { return EndYearProcess(db).statements(MidYear, QStringLiteral("ADMIN"), Today); }, dir.path());
        checkResult(p, true);
        return time;
    });
    // The slow way gets no checkResult, since its deletes may stop at the budget and leave lines
    // behind.
    const Slow slow = onCopy(source, QStringLiteral("_rows"), [&](const ConnectionParams &p) { return runStatementPerRow(p, budget); });
    std::printf("end-year processing up to %s:\n", qPrintable(DateText::toDmy(MidYear)));
    // A ratio above 1 means the program took longer than its own statements run bare by the
    // client.
    std::printf("  set-based, one transaction (program)     %8.2f s   (x%.2f the bare SQL); safety backup before it %.2f s\n",
                endYear.work, endYear.work / endYearBare, endYear.backup);
    std::printf("  the same statements bare (%s)       %8.2f s\n", backend == QLatin1String("sqlite") ? "sqlite3" : "psql   ", endYearBare);
    // The slowdown factor is the scaled estimate divided by the program's work time, not counting
    // its safety backup.
    std::printf("  statement per row, autocommit            %8.1f s   (x%.0f slower; accounts %.1f s, then %lld of %lld deletes at %.3f ms, scaled)\n",
                slow.estimate, slow.estimate / endYear.work, slow.accounts, static_cast<long long>(slow.deletesRun),
                static_cast<long long>(slow.deletesAll), slow.perDelete * 1000);

    // Removal of the data after the same date.
    const Timed removal = onCopy(source, QStringLiteral("_rm"), [&](const ConnectionParams &p) {
        return runOurs(p, false, dir.filePath(QStringLiteral("safety-removal.bak")));
    });
    const double removalBare = onCopy(source, QStringLiteral("_rmbare"), [&](const ConnectionParams &p) {
        const double time = runBare(p, [](Database &db) { return DataRemoval(db).statements(MidYear); }, dir.path());
        checkResult(p, false);
        return time;
    });
    const double removalOld = onCopy(source, QStringLiteral("_rmold"), runRemovalAutocommit);
    std::printf("removal of the data after %s:\n", qPrintable(DateText::toDmy(MidYear)));
    std::printf("  one transaction (program)                %8.2f s   (x%.2f the bare SQL); safety backup before it %.2f s\n",
                removal.work, removal.work / removalBare, removal.backup);
    std::printf("  the same statements bare (client)        %8.2f s\n", removalBare);
    std::printf("  the two statements, each autocommitted   %8.2f s\n", removalOld);

    // Backup and restore of the whole book.
    const QString file = dir.filePath(QStringLiteral("book.bak"));
    QElapsedTimer timer;
    timer.start();
    // The source has not been changed by any contender, so the backup covers the book as the demo
    // data left it.
    if (const Verdict v = BackupRestore(source).backupToFile(file); !v)
        qFatal("%s", qPrintable(v.message));
    const double backupTime = seconds(timer);
    const ConnectionParams restored = source.withDatabase(source.database + QStringLiteral("_restored"));
    timer.restart();
    // The restore goes into a new database named after the source plus _restored, and its size is
    // printed after the backup's.
    if (const Verdict v = BackupRestore(source).restoreFromFile(file, restored.database); !v)
        qFatal("%s", qPrintable(v.message));
    const double restoreTime = seconds(timer);
    std::printf("backup of the book (%.1f MiB):  %.2f s, backup file %.1f MiB; restore as a new database: %.2f s (%.1f MiB)\n",
                mebibytes(databaseSize(source)), backupTime, mebibytes(QFileInfo(file).size()), restoreTime, mebibytes(databaseSize(restored)));
    drop(restored);
    // The contenders' copies were already dropped by onCopy, so only these two databases remain.
    drop(source);
    return 0;
}
