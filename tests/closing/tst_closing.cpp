/*
 * Exercises the closing of a book: the stored closing date, the settings check and save, end-year
 * processing, which folds every line up to a date into one opening line per account, and data
 * removal, which deletes what lies after a date. Each test builds a fresh TestDatabase for its
 * backend row, seeds it with seedEdgeBook or seedDemoBook, and compares the result with counts,
 * per-account balances or a BookSnapshot taken before the work. The failure tests use an
 * unwritable backup, a trigger from installFailure, and a CLOSING_CHILD process killed inside its
 * transaction. Each of them must leave the book exactly as the snapshot shows it. The concurrency
 * test drives a second connection from a thread of its own.
 */
#include "accounts/VoucherBook.h"
#include "accounts/VoucherScratch.h"
#include "backup/BackupRestore.h"
#include "closing/ClosingBook.h"
#include "closing/DataRemoval.h"
#include "closing/EndYearProcess.h"
#include "foundation/AppSettings.h"
#include "foundation/Database.h"
#include "foundation/DateText.h"
#include "foundation/DemoData.h"
#include "foundation/Session.h"
#include "foundation/Transaction.h"
#include "support/BookSnapshot.h"
#include "support/FailureTrigger.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

// The date R of runWork and most tests; a line dated exactly on it counts as up to it (VDate <=
// R), not after it.
const QDate MidYear{2026, 6, 30};
// Passed as the run date; endYearEdgeCases expects it as the EntryDate of new opening lines, and
// safetyBackupFirst finds it in the backup name as 20261212.
const QDate Today{2026, 12, 12};
const QString Admin = QStringLiteral("ADMIN");
// The refusal given by ClosingBook and by both works for a date inside the closed period; the
// voucher refusal in closingDateAndVoucherSerialise is checked against its own text, which has no
// final full stop.
const QString Closed = QStringLiteral("Sorry, you enter wrong date because data has closed at this date.");

// Turns a decimal literal into the integer the database stores, through Money; tests only compare
// units with units, so nothing depends on the scale Money uses.
qint64 units(const char *amount)
{
    return Money::parse(QString::fromLatin1(amount))->toDb();
}

// A small book whose accounts each show one edge of end-year processing.
void seedEdgeBook(Database &db)
{
    // Account 19-10-001 gets no lines, so it must get no opening line either; the other five
    // accounts each carry one case below.
    db.exec(QStringLiteral("INSERT INTO tblPartyInfo (PartyCode, PartyName) VALUES ('12-10-001', 'AL NOOR TRAVEL'), "
                           "('12-10-002', 'ZAMZAM TOURS'), ('12-10-003', 'SAFA TRAVEL'), ('12-10-004', 'MINA TOURS'), "
                           "('12-10-005', 'QUBA TRAVEL'), ('19-10-001', 'CASH IN HAND')"));
    // Every seeded line has PartyBalance = DR − CR, user CLERK and entry date 2026-01-02, so the
    // opening lines that end-year writes (ADMIN, Today) can be told apart from them.
    const auto line = [&](const char *type, int number, const char *date, const char *code, const char *name, const char *dr,
                          const char *cr, const char *desc = "AGAINST INVOICE") {
        db.exec(QStringLiteral("INSERT INTO tblPartyBalance (VoucherType, VoucherNo, VDate, PartyCode, PartyName, PartyDR, PartyCR, "
                               "PartyBalance, PartyDesc, UserName, EntryDate) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 'CLERK', '2026-01-02')"),
                {QString::fromLatin1(type), number, QString::fromLatin1(date), QString::fromLatin1(code), QString::fromLatin1(name),
                 units(dr), units(cr), units(dr) - units(cr), QString::fromLatin1(desc)});
    };
    // -250.5 up to the date, one line dated exactly on it; a line after it.
    line("CR", 1, "2026-02-01", "12-10-001", "AL NOOR TRAVEL", "100", "0");
    // 100 − 350.5 = −250.5 for the lines up to R; this line is included because it is dated on R.
    line("CR", 2, "2026-06-30", "12-10-001", "AL NOOR TRAVEL", "0", "350.5");
    // After R, so it stays as it is; the account's whole balance becomes −250.5 + 40 = −210.5.
    line("CR", 3, "2026-07-01", "12-10-001", "AL NOOR TRAVEL", "40", "0");
    // A balance of exactly zero.
    line("JV", 1, "2026-03-01", "12-10-002", "ZAMZAM TOURS", "75", "0");
    // 75 − 75 = 0: the account still gets an opening line, with DR, CR and balance all 0.
    line("JV", 2, "2026-04-01", "12-10-002", "ZAMZAM TOURS", "0", "75");
    // Lines only after the date.
    line("CP", 1, "2026-07-15", "12-10-003", "SAFA TRAVEL", "10", "0");
    // Two names on the lines of one account: a rename that reached only some of them.
    line("JV", 3, "2026-01-10", "12-10-004", "MINA TRAVEL OLD", "200", "0");
    // 200 − 50 = 150; the opening line is expected under MINA TOURS, the name in tblPartyInfo and
    // on this later line.
    line("JV", 4, "2026-05-05", "12-10-004", "MINA TOURS", "0", "50");
    // The opening line of an earlier run, then a later line.
    line("JV", 0, "2025-12-31", "12-10-005", "QUBA TRAVEL", "500", "0", "OPENING BALANCE");
    // The test expects the line above to be rewritten in place to 380, keeping its SrNo, rather
    // than a second opening line being added.
    line("CR", 4, "2026-02-02", "12-10-005", "QUBA TRAVEL", "0", "120");
    // One service day before R, one on it and one after; end-year must leave only the one of
    // 07/01.
    for (const char *date : {"2026-06-29", "2026-06-30", "2026-07-01"})
        db.exec(QStringLiteral("INSERT INTO tblOtherServices (ServiceDate, ServiceType) VALUES (?, 'VISA')"), {QString::fromLatin1(date)});
}

// A year of demo work (a thousand voucher lines over some thirty accounts) with a few other services.
void seedDemoBook(Database &db)
{
    DemoData(db).fill(1, 2026);
    // Two service days up to R and one after, so removal leaves exactly two.
    for (const char *date : {"2026-02-10", "2026-06-30", "2026-09-01"})
        db.exec(QStringLiteral("INSERT INTO tblOtherServices (ServiceDate, ServiceType) VALUES (?, 'VISA')"), {QString::fromLatin1(date)});
}

// Returns each matching row as its twelve columns joined by '|', in SrNo order, so two lists are
// equal only when every value and the row order match; where is pasted into the SQL and takes its
// values through ? placeholders.
QStringList rowsWhere(Database &db, const QString &where, const QVariantList &values)
{
    QStringList rows;
    QSqlQuery q = db.exec(QStringLiteral("SELECT SrNo, VoucherType, VoucherNo, VDate, PartyCode, PartyName, PartyDR, PartyCR, PartyBalance, "
                                         "PartyDesc, UserName, EntryDate FROM tblPartyBalance WHERE ") + where + QStringLiteral(" ORDER BY SrNo"),
                          values);
    while (q.next()) {
        QStringList v;
        for (int i = 0; i < 12; ++i)
            v << q.value(i).toString();
        rows << v.join(u'|');
    }
    return rows;
}

// Each SUM goes through Money::fromDb and toDb, so the map holds qint64 values whatever type the
// driver returns for the sum.
QMap<QString, qint64> balancesByAccount(Database &db)
{
    QMap<QString, qint64> balances;
    QSqlQuery q = db.exec(QStringLiteral("SELECT PartyCode, SUM(PartyBalance) FROM tblPartyBalance GROUP BY PartyCode"));
    while (q.next())
        balances.insert(q.value(0).toString(), Money::fromDb(q.value(1)).toDb());
    return balances;
}

// Returns the first column of the first row as a number; endYearEdgeCases also uses it to read a
// single SrNo.
qint64 count(Database &db, const QString &sql, const QVariantList &values = {})
{
    return db.scalar(sql, values).toLongLong();
}

// Only a path inside the temporary folder; the file exists only if the work writes it.
QString backupIn(const QTemporaryDir &dir)
{
    return dir.filePath(QStringLiteral("safety.bak"));
}

// Runs the work of a data row ("end-year" at the middle of the year, "removal" after it).
Verdict runWork(Database &db, const QString &work, const QString &backup, const WorkProgress &progress = {})
{
    // Any work text other than "end-year" runs the removal.
    return work == QLatin1String("end-year") ? EndYearProcess(db).run(MidYear, Admin, Today, backup, progress)
                                             : DataRemoval(db).run(MidYear, backup, progress);
}

// One row per backend and work, named like "sqlite end-year".
void addBackendAndWorkRows()
{
    QTest::addColumn<QString>("backend");
    QTest::addColumn<QString>("work");
    for (const QString &backend : TestDatabase::backends())
        for (const char *work : {"end-year", "removal"})
            QTest::newRow(qPrintable(backend + u' ' + QString::fromLatin1(work))) << backend << QString::fromLatin1(work);
}

} // namespace

class TestClosing : public QObject
{
    Q_OBJECT
private slots:
    // Each _data slot adds its rows, and QTest runs the matching test once per row.
    void closingDateInsertedThenRewritten_data() { TestDatabase::addBackendRows(); }
    void closingDateInsertedThenRewritten();
    void closingDateAndVoucherSerialise_data() { TestDatabase::addBackendRows(); }
    void closingDateAndVoucherSerialise();
    void configCheck_data();
    void configCheck();
    void configSavedForNextStart_data() { TestDatabase::addBackendRows(); }
    void configSavedForNextStart();

    void endYearEdgeCases_data() { TestDatabase::addBackendRows(); }
    void endYearEdgeCases();
    void endYearKeepsEveryBalance_data() { TestDatabase::addBackendRows(); }
    void endYearKeepsEveryBalance();
    void removalAfterDate_data() { TestDatabase::addBackendRows(); }
    void removalAfterDate();
    void staleDatesRefused_data() { TestDatabase::addBackendRows(); }
    void staleDatesRefused();
    void safetyBackupFirst_data() { addBackendAndWorkRows(); }
    void safetyBackupFirst();
    void failureLeavesBookAsBefore_data() { addBackendAndWorkRows(); }
    void failureLeavesBookAsBefore();
    void killedLeavesBookAsBefore_data();
    void killedLeavesBookAsBefore();
};

void TestClosing::closingDateInsertedThenRewritten()
{
    QFETCH(QString, backend);
    TestDatabase t(backend);
    ClosingBook book(t.db());
    // A new database has no row in tblClosingDate, so no valid date.
    QVERIFY(!book.closingDate().isValid());
    QVERIFY(book.saveClosingDate(QDate(2026, 3, 31)));
    QCOMPARE(book.closingDate(), QDate(2026, 3, 31));
    QVERIFY(book.saveClosingDate(QDate(2026, 4, 30)));
    // The same date is not earlier than the stored one, so it is accepted; the count below shows
    // the row is updated, not added.
    QVERIFY(book.saveClosingDate(QDate(2026, 4, 30))); // the same date again changes nothing
    QCOMPARE(count(t.db(), QStringLiteral("SELECT COUNT(*) FROM tblClosingDate")), 1);
    QCOMPARE(book.closingDate(), QDate(2026, 4, 30));

    // A date before the stored one (a screen that has not seen the last closing) would reopen closed days.
    const Verdict earlier = book.saveClosingDate(QDate(2026, 4, 29));
    QVERIFY(!earlier);
    QCOMPARE(earlier.message, Closed);
    QCOMPARE(earlier.field, QStringLiteral("mskDate"));
    // A missing date is refused with its own message before any comparison, and the stored date
    // stays.
    QCOMPARE(book.saveClosingDate(QDate()).message, QStringLiteral("Date is missing, please enter proper date"));
    QCOMPARE(book.closingDate(), QDate(2026, 4, 30));
}

void TestClosing::closingDateAndVoucherSerialise()
{
    // The closing date and a voucher written at the same moment on two workstations: each waits for the
    // other's transaction and then sees what it did. Never a voucher posted into a period closed meanwhile.
    QFETCH(QString, backend);
    TestDatabase t(backend);
    // Closed up to the end of 2025, so the March voucher is in an open period.
    t.setClosingDate(QStringLiteral("2025-12-31"));
    const VoucherHeader march{QStringLiteral("CR"), 1, QDate(2026, 3, 5)};

    // 1. A voucher is being posted; moving the closing date over its date waits for it and then succeeds.
    auto clerk = t.openAnother();
    // Prepares the line that postNew below posts on the same clerk connection.
    VoucherScratch(*clerk).addLine(march, QStringLiteral("12-10-001"), QStringLiteral("AL NOOR"), QString(), Side::Credit, Money::fromWhole(10));
    {
        // Keeps the posting transaction open so that the closer thread meets its lock.
        Transaction posting(*clerk);
        QVERIFY(VoucherBook(*clerk).postNew(march, QStringLiteral("CLERK"), Today));
        std::atomic<bool> saved = false;
        // The thread opens its own Database, because a Qt SQL connection may only be used from the
        // thread that created it.
        std::thread closer([&] {
            Database mine(t.params());
            saved = bool(ClosingBook(mine).saveClosingDate(QDate(2026, 3, 31)));
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        // After 400 ms the closing date is still not saved: saveClosingDate is waiting for the
        // voucher's transaction.
        QVERIFY(!saved); // waiting for the voucher's transaction
        posting.commit();
        closer.join();
        QVERIFY(saved);
    }
    // Both rows the posting left in tblPartyBalance are committed.
    QCOMPARE(count(t.db(), QStringLiteral("SELECT COUNT(*) FROM tblPartyBalance")), 2);

    // 2. The closing date is being moved; a voucher of a day it closes waits and is then refused.
    const VoucherHeader april{QStringLiteral("CR"), 2, QDate(2026, 4, 10)};
    Verdict outcome;
    {
        Transaction closing(t.db());
        ClosingBook book(t.db());
        // The steps of saveClosingDate are done by hand here, so that the lock on the closing date
        // stays held while the poster thread runs.
        book.lockClosingDate();
        book.writeClosingDate(QDate(2026, 4, 30));
        std::thread poster([&] {
            Database mine(t.params());
            VoucherScratch(mine).addLine(april, QStringLiteral("12-10-001"), QStringLiteral("AL NOOR"), QString(), Side::Credit, Money::fromWhole(5));
            // outcome is written in the thread and read only after join.
            outcome = VoucherBook(mine).postNew(april, QStringLiteral("CLERK"), Today);
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        closing.commit();
        poster.join();
    }
    QCOMPARE(outcome.message, QStringLiteral("Sorry, you enter wrong date because data has closed at this date"));
    // Still two rows: the refused voucher left nothing.
    QCOMPARE(count(t.db(), QStringLiteral("SELECT COUNT(*) FROM tblPartyBalance")), 2);
}

void TestClosing::configCheck_data()
{
    // The four texts in the order ConfigText takes them.
    QTest::addColumn<QStringList>("typed");   // value in points, decimals yes, decimals no, child
    QTest::addColumn<QString>("field");       // empty: accepted
    QTest::addColumn<QStringList>("stored");
    const QString places = QStringLiteral("Decimal points must be a whole number from 0 to 4, please enter decimal points");
    QTest::newRow("all given") << QStringList{"YES", "2", "0", "3650"} << "" << QStringList{"YES", "2", "0", "3650"};
    // An empty child age is filled with 2920.
    QTest::newRow("empty child age is 2920") << QStringList{"NO", "0", "2", ""} << "" << QStringList{"NO", "0", "2", "2920"};
    // A leading space and lower case are accepted and stored as YES.
    QTest::newRow("typed in lower case") << QStringList{" yes", "4", "4", "0"} << "" << QStringList{"YES", "4", "4", "0"};
    QTest::newRow("value in points neither") << QStringList{"MAYBE", "0", "2", ""} << "cmbValueInPoints" << QStringList{};
    QTest::newRow("decimals yes empty") << QStringList{"NO", "", "2", ""} << "txtDecimalPointsYes" << QStringList{};
    QTest::newRow("decimals no empty") << QStringList{"NO", "0", "", ""} << "txtDecimalPointsNo" << QStringList{};
    QTest::newRow("decimals not a number") << QStringList{"NO", "2a", "2", ""} << "txtDecimalPointsYes" << QStringList{};
    QTest::newRow("decimals negative") << QStringList{"NO", "0", "-1", ""} << "txtDecimalPointsNo" << QStringList{};
    // 5 places is one more than the largest accepted, 4.
    QTest::newRow("more places than amounts hold") << QStringList{"YES", "5", "2", ""} << "txtDecimalPointsYes" << QStringList{};
    QTest::newRow("child age not a number") << QStringList{"NO", "0", "2", "8 YEARS"} << "txtChild" << QStringList{};
    // Eleven digits are refused as a child age.
    QTest::newRow("child age too large") << QStringList{"NO", "0", "2", "12345678901"} << "txtChild" << QStringList{};
}

void TestClosing::configCheck()
{
    QFETCH(QStringList, typed);
    QFETCH(QString, field);
    QFETCH(QStringList, stored);
    // checkConfig may rewrite values in place; on success the rewritten values must equal the
    // stored column.
    ConfigText values{typed[0], typed[1], typed[2], typed[3]};
    const Verdict verdict = ClosingBook::checkConfig(values);
    QCOMPARE(verdict.ok, field.isEmpty());
    QCOMPARE(verdict.field, field);
    if (field.isEmpty())
        QCOMPARE(values, (ConfigText{stored[0], stored[1], stored[2], stored[3]}));
    else
        QVERIFY(!verdict.message.isEmpty());
    // Both decimal fields share one message.
    if (field.startsWith(QLatin1String("txtDecimal")))
        QCOMPARE(verdict.message, QStringLiteral("Decimal points must be a whole number from 0 to 4, please enter decimal points"));
}

void TestClosing::configSavedForNextStart()
{
    QFETCH(QString, backend);
    TestDatabase t(backend);
    Session running;
    running.setDatabase(t.openAnother());
    // The running session reads the settings once, here.
    QVERIFY(running.loadConfig());
    const Rounding before = running.rounding;

    ClosingBook book(t.db());
    ConfigText refused{QStringLiteral("YES"), QString(), QStringLiteral("1"), QString()};
    // Refused because decimals yes is empty; readConfig still gives the settings row of a new
    // database (NO, 0, 2, 0).
    QVERIFY(!book.saveConfig(refused));
    QCOMPARE(book.readConfig(), (ConfigText{QStringLiteral("NO"), QStringLiteral("0"), QStringLiteral("2"), QStringLiteral("0")}));

    ConfigText values{QStringLiteral("YES"), QStringLiteral("3"), QStringLiteral("1"), QString()};
    QVERIFY(book.saveConfig(values));
    // saveConfig writes the filled child age back into values.
    QCOMPARE(values.child, QStringLiteral("2920"));
    QCOMPARE(book.readConfig(), (ConfigText{QStringLiteral("YES"), QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("2920")}));
    // The running program keeps its rounding; the next start reads the new one.
    QCOMPARE(running.rounding.valueInPoints, before.valueInPoints);
    QCOMPARE(running.rounding.places(), before.places());
    Session next;
    next.setDatabase(t.openAnother());
    QVERIFY(next.loadConfig());
    // With value in points YES, places come from the decimals yes field: YES, 3, 1 gives 3.
    QCOMPARE(next.rounding.places(), std::optional<int>(3));

    // Without the settings row nothing is saved, and that is said rather than reported as done.
    t.db().exec(QStringLiteral("DELETE FROM tblConfig"));
    QVERIFY(!book.readConfig());
    const Verdict missing = book.saveConfig(values);
    QVERIFY(!missing);
    QVERIFY(missing.message.contains(QStringLiteral("not saved")));
}

void TestClosing::endYearEdgeCases()
{
    QFETCH(QString, backend);
    TestDatabase t(backend);
    Database &db = t.db();
    seedEdgeBook(db);
    // The SrNo of the earlier opening line of 12-10-005, read through count.
    const qint64 earlierOpening = count(db, QStringLiteral("SELECT SrNo FROM tblPartyBalance WHERE PartyDesc = 'OPENING BALANCE'"));
    const QStringList afterDate = rowsWhere(db, QStringLiteral("VDate > ?"), {DateText::toSql(MidYear)});
    const QMap<QString, qint64> balances = balancesByAccount(db);
    const QSet<QString> accounts = accountsInBook(db);
    QTemporaryDir dir;

    QList<int> steps;
    QSet<int> totals;
    // The progress callback records every step number and every total it is given.
    const Verdict verdict = EndYearProcess(db).run(MidYear, Admin, Today, backupIn(dir), [&](int step, int total, const QString &) {
        steps << step;
        totals << total;
    });
    QVERIFY2(verdict, qPrintable(verdict.message));
    // Every step reported, in order, against one total, ending at it.
    QCOMPARE(totals.size(), 1);
    // One total, as many steps as it says, and the loop below checks they run 1, 2, … up to it.
    QCOMPARE(steps.size(), *totals.begin());
    for (int i = 0; i < steps.size(); ++i)
        QCOMPARE(steps[i], i + 1);

    // One opening line per account that had lines up to the date, dated on it, with the Part's columns.
    struct Opening { QString code, name; qint64 dr, cr, balance; };
    // A negative balance goes into the CR column as a positive amount (−250.5 → CR 250.5), a
    // positive one into DR; 12-10-003 has lines only after R and must get none.
    const QList<Opening> expected{{"12-10-001", "AL NOOR TRAVEL", 0, units("250.5"), -units("250.5")},
                                  {"12-10-002", "ZAMZAM TOURS", 0, 0, 0},
                                  {"12-10-004", "MINA TOURS", units("150"), 0, units("150")},
                                  {"12-10-005", "QUBA TRAVEL", units("380"), 0, units("380")}};
    // Only opening lines may be left up to R, one per account, in PartyCode order.
    QSqlQuery q = db.exec(QStringLiteral("SELECT PartyCode, PartyName, PartyDR, PartyCR, PartyBalance, VoucherType, VoucherNo, PartyDesc, "
                                         "VDate, UserName, EntryDate, SrNo FROM tblPartyBalance WHERE VDate <= ? ORDER BY PartyCode"),
                          {DateText::toSql(MidYear)});
    for (const Opening &o : expected) {
        QVERIFY2(q.next(), qPrintable(o.code));
        QCOMPARE(q.value(0).toString(), o.code);
        QCOMPARE(q.value(1).toString(), o.name);
        QCOMPARE(q.value(2).toLongLong(), o.dr);
        QCOMPARE(q.value(3).toLongLong(), o.cr);
        QCOMPARE(q.value(4).toLongLong(), o.balance);
        QCOMPARE(q.value(5).toString(), QStringLiteral("JV"));
        QCOMPARE(q.value(6).toInt(), 0);
        QCOMPARE(q.value(7).toString(), QStringLiteral("OPENING BALANCE"));
        QCOMPARE(DateText::fromSql(q.value(8)), MidYear);
        // The rewritten line keeps its SrNo; its user and entry date are not checked.
        if (o.code == QLatin1String("12-10-005")) {
            QCOMPARE(q.value(11).toLongLong(), earlierOpening); // rewritten in place, not doubled
        } else {
            QCOMPARE(q.value(9).toString(), Admin);
            QCOMPARE(DateText::fromSql(q.value(10)), Today);
        }
    }
    // No further row up to R, so no account got two opening lines.
    QVERIFY(!q.next());
    QCOMPARE(rowsWhere(db, QStringLiteral("VDate > ?"), {DateText::toSql(MidYear)}), afterDate);
    // Per-account totals are unchanged, because the lines after R still add to the new opening
    // lines.
    QCOMPARE(balancesByAccount(db), balances);
    QCOMPARE(ClosingBook(db).closingDate(), MidYear); // the empty table got its row
    // Of the three service days only the one after R is left.
    QCOMPARE(count(db, QStringLiteral("SELECT COUNT(*) FROM tblOtherServices")), 1);
    QCOMPARE(count(db, QStringLiteral("SELECT COUNT(*) FROM tblOtherServices WHERE ServiceDate > ?"), {DateText::toSql(MidYear)}), 1);
    const QString kept = keptTotalsDisagreement(db, accounts);
    QVERIFY2(kept.isEmpty(), qPrintable(kept));

    // Run again up to the same date in the same program run: every row stays exactly as it is.
    const BookSnapshot once(db);
    // A second run up to the same date finds the opening lines already there and must write the
    // same values into the same rows.
    QVERIFY(EndYearProcess(db).run(MidYear, Admin, Today, backupIn(dir)));
    const QString difference = BookSnapshot(db).differenceFrom(once);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

void TestClosing::endYearKeepsEveryBalance()
{
    QFETCH(QString, backend);
    TestDatabase t(backend);
    Database &db = t.db();
    seedDemoBook(db);
    const QMap<QString, qint64> balances = balancesByAccount(db);
    const qint64 accountsUpToDate = count(db, QStringLiteral("SELECT COUNT(DISTINCT PartyCode) FROM tblPartyBalance WHERE VDate <= ?"),
                                          {DateText::toSql(MidYear)});
    const qint64 linesAfter = count(db, QStringLiteral("SELECT COUNT(*) FROM tblPartyBalance WHERE VDate > ?"), {DateText::toSql(MidYear)});
    // Guards that the demo data spans enough accounts for the checks below to mean something.
    QVERIFY(accountsUpToDate > 20);
    QTemporaryDir dir;
    QVERIFY(EndYearProcess(db).run(MidYear, Admin, Today, backupIn(dir)));

    QCOMPARE(balancesByAccount(db), balances);
    // Every line up to R is gone but one per account.
    QCOMPARE(count(db, QStringLiteral("SELECT COUNT(*) FROM tblPartyBalance WHERE VDate <= ?"), {DateText::toSql(MidYear)}), accountsUpToDate);
    QCOMPARE(count(db, QStringLiteral("SELECT COUNT(*) FROM tblPartyBalance WHERE VDate = ? AND PartyDesc = 'OPENING BALANCE'"),
                   {DateText::toSql(MidYear)}),
             accountsUpToDate);
    QCOMPARE(count(db, QStringLiteral("SELECT COUNT(*) FROM tblPartyBalance WHERE VDate > ?"), {DateText::toSql(MidYear)}), linesAfter);
    const QString totals = keptTotalsDisagreement(db, QSet<QString>(balances.keyBegin(), balances.keyEnd()));
    QVERIFY2(totals.isEmpty(), qPrintable(totals));

    // A later run up to the year's end adds the second half into the same opening lines.
    const QDate yearEnd(2026, 12, 31);
    // Moving to 31/12 takes in the lines after R and the earlier opening lines as well.
    QVERIFY(EndYearProcess(db).run(yearEnd, Admin, Today, backupIn(dir)));
    QCOMPARE(balancesByAccount(db), balances);
    // Every account is left with one row, so no demo line lies after the year end.
    QCOMPARE(count(db, QStringLiteral("SELECT COUNT(*) FROM tblPartyBalance")), balances.size());
    // All rows are dated on the new date: the mid-year opening lines were moved onto it, not kept
    // beside new ones.
    QCOMPARE(count(db, QStringLiteral("SELECT COUNT(*) FROM tblPartyBalance WHERE VDate = ?"), {DateText::toSql(yearEnd)}), balances.size());
}

void TestClosing::removalAfterDate()
{
    QFETCH(QString, backend);
    TestDatabase t(backend);
    Database &db = t.db();
    seedDemoBook(db);
    // Closed before R, so the removal at R is allowed.
    t.setClosingDate(QStringLiteral("2025-12-31"));
    // An opening-balance line after the date (from a migrated book) goes with the rest.
    db.exec(QStringLiteral("INSERT INTO tblPartyBalance (VoucherType, VoucherNo, VDate, PartyCode, PartyName, PartyDR, PartyBalance, PartyDesc) "
                           "VALUES ('JV', 0, '2026-07-01', '12-10-001', 'X', 5, 5, 'OPENING BALANCE')"));
    const QSet<QString> accounts = accountsInBook(db);
    const QVariantList r{DateText::toSql(MidYear)};
    const QStringList kept = rowsWhere(db, QStringLiteral("VDate <= ?"), r);
    // Guards that some lines lie exactly on R, so the check that they stay is not empty.
    QVERIFY(count(db, QStringLiteral("SELECT COUNT(*) FROM tblPartyBalance WHERE VDate = ?"), r) > 0);
    // Removal must not touch tblSpecialTransport.
    const qint64 bookings = count(db, QStringLiteral("SELECT COUNT(*) FROM tblSpecialTransport"));
    QTemporaryDir dir;

    const Verdict verdict = DataRemoval(db).run(MidYear, backupIn(dir));
    QVERIFY2(verdict, qPrintable(verdict.message));
    QCOMPARE(rowsWhere(db, QStringLiteral("VDate <= ?"), r), kept); // lines dated R included
    QCOMPARE(count(db, QStringLiteral("SELECT COUNT(*) FROM tblPartyBalance WHERE VDate > ?"), r), 0);
    QCOMPARE(count(db, QStringLiteral("SELECT COUNT(*) FROM tblOtherServices WHERE ServiceDate > ?"), r), 0);
    // The services of 10/02 and 30/06 are left.
    QCOMPARE(count(db, QStringLiteral("SELECT COUNT(*) FROM tblOtherServices")), 2);
    // Removal does not move the closing date.
    QCOMPARE(ClosingBook(db).closingDate(), QDate(2025, 12, 31));
    QCOMPARE(count(db, QStringLiteral("SELECT COUNT(*) FROM tblSpecialTransport")), bookings);
    const QString totals = keptTotalsDisagreement(db, accounts);
    QVERIFY2(totals.isEmpty(), qPrintable(totals));
}

void TestClosing::staleDatesRefused()
{
    // This workstation's window let the dates through; another one has closed the book up to 30/06/2026
    // since. Nothing that would reopen or rewrite closed days runs, and no backup is written for it.
    QFETCH(QString, backend);
    TestDatabase t(backend);
    seedEdgeBook(t.db());
    // The book is now closed up to R.
    t.setClosingDate(QStringLiteral("2026-06-30"));
    const BookSnapshot before(t.db());
    QTemporaryDir dir;

    // End-year up to a date before the closing date is refused and points at the mskDate field.
    const Verdict endYear = EndYearProcess(t.db()).run(QDate(2026, 5, 31), Admin, Today, backupIn(dir));
    QCOMPARE(endYear.message, Closed);
    QCOMPARE(endYear.field, QStringLiteral("mskDate"));
    // Removal at the closing date itself is refused too: it would delete lines of closed days'
    // successors within reach of R, and it points at mskRemoveData.
    const Verdict removal = DataRemoval(t.db()).run(MidYear, backupIn(dir));
    QCOMPARE(removal.message, Closed);
    QCOMPARE(removal.field, QStringLiteral("mskRemoveData"));
    // A date earlier than the stored one is refused, as in closingDateInsertedThenRewritten.
    QVERIFY(!ClosingBook(t.db()).saveClosingDate(QDate(2026, 6, 1)));
    // Each refusal came before the backup step, so no backup file exists.
    QVERIFY(!QFile::exists(backupIn(dir)));
    const QString difference = BookSnapshot(t.db()).differenceFrom(before);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));

    // The closing date itself may be run again; the day after it may lose its later data.
    QVERIFY(EndYearProcess(t.db()).run(MidYear, Admin, Today, backupIn(dir)));
    // Removal at 01/07 deletes only what lies after 01/07.
    QVERIFY(DataRemoval(t.db()).run(QDate(2026, 7, 1), backupIn(dir)));
    // seedEdgeBook has two lines after R, dated 01/07 and 15/07; only the first survives.
    QCOMPARE(rowsWhere(t.db(), QStringLiteral("VDate > ?"), {DateText::toSql(MidYear)}).size(), 1); // the line of 01/07 only
}

void TestClosing::safetyBackupFirst()
{
    QFETCH(QString, backend);
    QFETCH(QString, work);
    TestDatabase t(backend);
    seedDemoBook(t.db());
    // Taken in Compare mode, which is also used for the refused run and the restored copy below.
    const BookSnapshot before(t.db(), BookSnapshot::Sequences::Compare);

    // A backup that cannot be written: nothing starts, nothing is left behind.
    QTemporaryDir locked;
    // Read and search but no write on the folder, so the backup file cannot be created.
    QVERIFY(QFile::setPermissions(locked.path(), QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup));
    QStringList reported;
    const Verdict refused = runWork(t.db(), work, backupIn(locked), [&](int, int, const QString &what) { reported << what; });
    // Write permission is given back so that QTemporaryDir can remove the folder.
    QFile::setPermissions(locked.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QVERIFY(!refused);
    QVERIFY2(refused.message.contains(QStringLiteral("has not started, because the safety backup could not be written")), qPrintable(refused.message));
    QVERIFY2(refused.message.contains(QStringLiteral("is not writable")), qPrintable(refused.message));
    // Only the backup step was reported, so the work stopped before any step on the book.
    QCOMPARE(reported, QStringList{QStringLiteral("Writing the safety backup")});
    QVERIFY(QDir(locked.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    QVERIFY(BookSnapshot(t.db(), BookSnapshot::Sequences::Compare).differenceFrom(before).isEmpty());

    // A backup that can, beside the data (the database's folder, or the program's data folder for a
    // server): the work runs, and the backup restores the book exactly as it was before it.
    const QString safety = BackupRestore::safetyBackupPath(t.params(), QStringLiteral("before-") + work, QDateTime(Today, QTime(9, 30)));
    // Beside a SQLite file the folder is the server folder; for a server database it is the
    // program's standard data folder.
    QCOMPARE(QFileInfo(safety).absolutePath(), QFileInfo(backend == QLatin1String("sqlite") ? t.params().server : AppSettings::standardDataFolder()).absoluteFilePath());
    QCOMPARE(QFileInfo(safety).fileName(), QStringLiteral("%1-before-%2-20261212-093000.bak").arg(t.params().database, work));
    QVERIFY(runWork(t.db(), work, safety));
    QVERIFY(!BookSnapshot(t.db()).differenceFrom(before).isEmpty());
    // The backup is restored into a new database named with the suffix _before, so the live book
    // is left alone.
    ConnectionParams restored = t.params().withDatabase(t.params().database + QStringLiteral("_before"));
    const Verdict restore = BackupRestore(t.params()).restoreFromFile(safety, restored.database);
    // The backup is removed before the check, so a failed restore does not leave it in the data
    // folder.
    QFile::remove(safety);
    QVERIFY(restore);
    {
        Database copy(restored);
        const QString difference = BookSnapshot(copy, BookSnapshot::Sequences::Compare).differenceFrom(before);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }
    // Drops the restored copy.
    QVERIFY(BackupRestore(restored).dropDatabase());
}

void TestClosing::failureLeavesBookAsBefore()
{
    // The database refuses the last statement of the work, after the others have changed the book.
    QFETCH(QString, backend);
    QFETCH(QString, work);
    TestDatabase t(backend);
    Database &db = t.db();
    seedDemoBook(db);
    t.setClosingDate(QStringLiteral("2025-12-31"));
    // For end-year the trigger fires on inserting the opening line of 50-10-004; for removal on
    // deleting a line dated after 2026-12-01.
    if (work == QLatin1String("end-year"))
        installFailure(db, QStringLiteral("tblPartyBalance"), QStringLiteral("INSERT"),
                       QStringLiteral("NEW.PartyDesc = 'OPENING BALANCE' AND NEW.PartyCode = '50-10-004'"), QStringLiteral("disk full"));
    else
        installFailure(db, QStringLiteral("tblPartyBalance"), QStringLiteral("DELETE"),
                       QStringLiteral("OLD.VDate > '2026-12-01'"), QStringLiteral("disk full"));
    const BookSnapshot before(db);
    QTemporaryDir dir;
    // The database error comes out of run as a DbError, not as a Verdict.
    QVERIFY_THROWS_EXCEPTION(DbError, runWork(db, work, backupIn(dir)));
    // The failed work has rolled back, and the connection is not left inside a transaction.
    QVERIFY(!db.inTransaction());
    const QString difference = BookSnapshot(db).differenceFrom(before);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));

    // Nothing of the failed attempt is left on the connection: the work runs once the fault is gone.
    db.execUtility(db.isSqlite() ? QStringLiteral("DROP TRIGGER failHere") : QStringLiteral("DROP TRIGGER failHere ON tblPartyBalance"));
    QVERIFY(runWork(db, work, backupIn(dir)));
    // With the trigger gone the same connection runs the work to its end, and the book changes.
    QVERIFY(!BookSnapshot(db).differenceFrom(before).isEmpty());
}

void TestClosing::killedLeavesBookAsBefore_data()
{
    QTest::addColumn<QString>("backend");
    QTest::addColumn<QString>("work");
    QTest::addColumn<QString>("step");
    for (const QString &backend : TestDatabase::backends()) {
        // The step texts must equal what the work reports, because the child pauses only on an
        // exact match.
        for (const char *step : {"Writing the new opening balances", "Saving"})
            QTest::newRow(qPrintable(QStringLiteral("%1 end-year at %2").arg(backend, QString::fromLatin1(step))))
                << backend << QStringLiteral("end-year") << QString::fromLatin1(step);
        for (const char *step : {"Removing the lines after the date", "Saving"})
            QTest::newRow(qPrintable(QStringLiteral("%1 removal at %2").arg(backend, QString::fromLatin1(step))))
                << backend << QStringLiteral("removal") << QString::fromLatin1(step);
    }
}

void TestClosing::killedLeavesBookAsBefore()
{
    // The work runs in a process of its own that is killed (SIGKILL) half-way through: after the lines up
    // to the date were deleted, or with everything written but not yet committed.
    QFETCH(QString, backend);
    QFETCH(QString, work);
    QFETCH(QString, step);
    TestDatabase t(backend);
    seedDemoBook(t.db());
    t.setClosingDate(QStringLiteral("2025-12-31"));
    const BookSnapshot before(t.db());
    QTemporaryDir dir;

    const ConnectionParams &p = t.params();
    QProcess child;
    // The child takes nine arguments after its name and calls the removal "remove"; it treats any
    // text other than "end-year" as the removal.
    child.start(QStringLiteral(CLOSING_CHILD), {serverTypeName(p.type), p.server, QString::number(p.port), p.user, p.database,
                                                work == QLatin1String("end-year") ? QStringLiteral("end-year") : QStringLiteral("remove"),
                                                MidYear.toString(Qt::ISODate), backupIn(dir), step});
    QByteArray out;
    QElapsedTimer waited;
    waited.start();
    // Reads the child's output until it says paused, it exits, or 60 seconds pass.
    while (!out.contains("paused") && waited.elapsed() < 60000 && child.state() != QProcess::NotRunning) {
        child.waitForReadyRead(500);
        out += child.readAllStandardOutput();
    }
    QVERIFY2(out.contains("paused"), out.constData());
    // QProcess::kill sends SIGKILL, so the child gets no chance to commit or roll back.
    child.kill();
    QVERIFY(child.waitForFinished(10000));

    // The uncommitted transaction died with the process, and the book equals the snapshot.
    const QString difference = BookSnapshot(t.db()).differenceFrom(before);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
    // The book is not left locked: the work can run to its end now.
    QVERIFY(runWork(t.db(), work, backupIn(dir)));
}

// Runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(TestClosing)
#include "tst_closing.moc"
