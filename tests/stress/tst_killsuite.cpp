// The short kill suite CI runs: 20 kills of a writing worker on each backend, the book checked after each
// (the long run is scripts/stress-kill); and the check itself, against a book damaged on purpose.
#include "BookCheck.h"
#include "StressWorker.h"
#include "support/TestDatabase.h"

#include <QProcess>
#include <QTest>

// Checks BookCheck against planted damage on every test backend, then runs the stress_kill
// executable for 20 kills per backend.
class tst_KillSuite : public QObject
{
    Q_OBJECT
private slots:
    // The check the suite rests on finds each kind of damage a killed writer could leave.
    void bookCheckFindsEachFault_data()
    {
        QTest::addColumn<QString>("backend");
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("found");
        for (const QString &b : TestDatabase::backends()) {
            // Each row is named "<backend>: <what>" and starts with its backend; the damage SQL
            // and the text expected among the problems follow.
            const auto row = [&b](const char *what) -> QTestData & { return QTest::newRow(qPrintable(b + ": " + what)) << b; };
            // Empty damage only checks that the undamaged book passes.
            row("none") << "" << "";
            // Leaves JV 1 with one of its two declared lines. This also unbalances the voucher,
            // but only the partial report is required.
            row("a line lost") << "DELETE FROM tblPartyBalance WHERE PartyDesc = 'KS7 2/2'" << "partial voucher JV 1";
            row("an amount changed") << "UPDATE tblPartyBalance SET PartyDR = 300, PartyBalance = 300 WHERE PartyDesc = 'KS7 1/2'"
                                     << "unbalanced voucher: JV 1";
            row("lines of two saves") << "UPDATE tblPartyBalance SET PartyDesc = 'KS8 2/2' WHERE PartyDesc = 'KS7 2/2'"
                                      << "lines of two saves";
            // Removes CR 1's only cash line, so the report reads "0 cash lines".
            row("cash line lost") << "DELETE FROM tblPartyBalance WHERE PartyCode = '19-10-001'" << "0 cash lines";
            // The posted lines keep "AGENT 2", which no longer matches the chart.
            row("account renamed alone") << "UPDATE tblPartyInfo SET PartyName = 'NEW NAME' WHERE PartyCode = '12-10-002'"
                                         << "line without its account";
            row("kept total off") << "UPDATE tblAccountTotal SET Balance = Balance + 1 WHERE PartyCode = '12-10-001'"
                                  << "kept total of 12-10-001";
        }
    }
    void bookCheckFindsEachFault()
    {
        QFETCH(QString, backend);
        QFETCH(QString, damage);
        QFETCH(QString, found);
        TestDatabase t(backend);
        Database &db = t.db();
        StressWorker::seed(db);
        // The fixture is JV 1, balanced over two stamped lines, and CR 1, with one credit and its
        // cash line, all under the seeded accounts.
        const QString insert = QStringLiteral("INSERT INTO tblPartyBalance (VoucherType, VoucherNo, VDate, PartyCode, PartyName, PartyDR, "
                                              "PartyCR, PartyBalance, PartyDesc, UserName, EntryDate) VALUES (?, ?, '2026-03-01', ?, ?, ?, ?, ?, ?, 'X', '2026-03-01')");
        db.exec(insert, {"JV", 1, "12-10-001", "AGENT 1", 200, 0, 200, "KS7 1/2"});
        db.exec(insert, {"JV", 1, "12-10-002", "AGENT 2", 0, 200, -200, "KS7 2/2"});
        db.exec(insert, {"CR", 1, "12-10-003", "AGENT 3", 0, 50, -50, "KS9 1/1"});
        db.exec(insert, {"CR", 1, "19-10-001", "CASH IN HAND", 50, 0, 50, "CASH IN HAND"});
        // The undamaged book must pass first, so any problem reported later comes from the damage.
        QCOMPARE(BookCheck::all(db), QStringList{});
        if (damage.isEmpty())
            return;
        db.exec(damage);
        const QString problems = BookCheck::all(db).join(u'\n');
        // Only containment is checked, since one damage can raise several problems.
        QVERIFY2(problems.contains(found), qPrintable(problems));
    }

    void bookSurvivesKills_data() { TestDatabase::addBackendRows(); }
    void bookSurvivesKills()
    {
        QFETCH(QString, backend);
        QProcess suite;
        // STRESS_KILL is a macro holding the path of the stress_kill executable.
        suite.start(QStringLiteral(STRESS_KILL), {QStringLiteral("--backend"), backend, QStringLiteral("--kills"), QStringLiteral("20")});
        // Allows up to five minutes for the 20 kills.
        QVERIFY(suite.waitForFinished(300000));
        const QString out = QString::fromUtf8(suite.readAllStandardOutput());
        qInfo().noquote() << out.trimmed();
        QVERIFY2(suite.exitCode() == 0, qPrintable(QString::fromUtf8(suite.readAllStandardError())));
        // The summary line must report that all 20 kills were survived.
        QVERIFY(out.contains(QStringLiteral("20 kills survived")));
    }
};

QTEST_GUILESS_MAIN(tst_KillSuite)
#include "tst_killsuite.moc"
