/*
 * Runs one set of database contract checks against each backend row from
 * TestDatabase::addBackendRows, and each test builds a fresh TestDatabase and works through its
 * Database handle. The helpers insertAccount and post write rows through Database::exec with bound
 * parameters. Tests that need two workstations open a second connection, either with openAnother
 * or with a new Database on params(). The deadlock test needs the postgres backend and skips
 * without it; the postgres half of listDatabases returns early instead.
 */
#include "foundation/Database.h"
#include "foundation/DbError.h"
#include "foundation/Lookups.h"
#include "foundation/Money.h"
#include "foundation/Transaction.h"
#include "support/TestDatabase.h"

#include <QSqlField>
#include <QSqlRecord>
#include <QSemaphore>
#include <QTest>

#include <atomic>
#include <thread>

namespace {

// Tables whose text columns the hostile round-trip fills in one insert each.
const QStringList Tables{"tblPartyInfo", "tblPartyBalance", "tblSpecialTransport", "tblSharingTransport",
                         "tblTransportTariff", "tblAlert", "tblCareOf", "tblLogon", "tblUserRights",
                         "tblOtherServices", "tblVSClientInfo", "tblConfig"};
// Text columns that hold dates, codes of fixed form or one of a few values, checked by the schema.
const QStringList NotFreeText{"VDate", "ArrivalDate", "DateFrom", "DateTo", "AlertDate", "EntryDate", "ClosingDate",
                              "SDate", "EDate", "ServiceDate"};

// Sets only code and name. Later tests show that both a repeated code and a repeated name are
// refused by a unique key.
void insertAccount(Database &db, const QString &code, const QString &name)
{
    db.exec("INSERT INTO tblPartyInfo (PartyCode, PartyName) VALUES (?, ?)", {code, name});
}

// Stores PartyBalance as dr - cr, so a debit is positive and a credit negative. For example, dr 0
// and cr 200 stores the negative of 200 in Money::toDb form.
void post(Database &db, const QString &type, int number, const QString &code, Money dr, Money cr)
{
    db.exec("INSERT INTO tblPartyBalance (VoucherType, VoucherNo, VDate, PartyCode, PartyName, PartyDR, PartyCR, PartyBalance, "
            "PartyDesc, UserName, EntryDate) VALUES (?, ?, '2026-03-01', ?, 'X', ?, ?, ?, 'LINE', 'ADMIN', '2026-03-01')",
            {type, number, code, dr.toDb(), cr.toDb(), (dr - cr).toDb()});
}

} // namespace

class TestDatabaseContract : public QObject
{
    Q_OBJECT
private slots:
    // Each data row names a backend, so every test below with a _data twin runs once per backend.
    void hostileTextRoundTrip_data() { TestDatabase::addBackendRows(); }
    void hostileTextRoundTrip()
    {
        QFETCH(QString, backend);
        TestDatabase t(backend);
        // Holds quotes, a statement separator, a comment marker, LIKE wildcards and a backslash.
        // Bound parameters must store all of it verbatim.
        const QString hostile = QStringLiteral("O'NEIL \"QUOTED\"; x'); DROP TABLE tblLogon; -- % _ \\ ");
        // The single-row tables take one row only: make room for the test's row.
        t.db().exec("DELETE FROM tblConfig");
        // Without these deletes, the test's insert would be a second row in a single-row table.
        t.db().exec("DELETE FROM tblVSClientInfo");
        for (const QString &table : Tables) {
            // Non-sqlite backends are asked for the lower-case name, the form PostgreSQL keeps for
            // unquoted identifiers.
            QSqlRecord record = t.db().handle().record(backend == "sqlite" ? table : table.toLower());
            QVERIFY2(!record.isEmpty(), qPrintable(table));
            QStringList columns;
            QVariantList values;
            for (int i = 0; i < record.count(); ++i) {
                const QSqlField field = record.field(i);
                const QString name = field.name();
                // These columns get a valid date so the schema's checks accept the row. They are
                // left out of the comparison further down.
                if (NotFreeText.contains(name, Qt::CaseInsensitive)) {
                    columns << name;
                    values << QString("2026-01-01");
                    continue;
                }
                // Non-text columns are not named, so they take their defaults.
                if (field.metaType().id() != QMetaType::QString)
                    continue;
                columns << name;
                // Appending the column name makes every value different, so a UNIQUE text column
                // never collides with another column's value.
                values << QString(hostile + name); // distinct per column, so UNIQUE columns are content
            }
            QVERIFY2(!columns.isEmpty(), qPrintable(table));
            QStringList marks(columns.size(), "?");
            // RecordNo is appended after marks was sized, so it adds its own placeholder. The
            // value is bound as 1 and is skipped in the comparison.
            if (table == "tblTransportTariff")
                columns << "RecordNo", marks << "?", values << 1;
            t.db().exec(QString("INSERT INTO %1 (%2) VALUES (%3)").arg(table, columns.join(", "), marks.join(", ")), values);
            // Reads without a WHERE and compares only the first row returned.
            QSqlQuery back = t.db().exec(QString("SELECT %1 FROM %2").arg(columns.join(", "), table));
            QVERIFY(back.next());
            for (int i = 0; i < columns.size(); ++i)
                if (columns[i] != "RecordNo" && !NotFreeText.contains(columns[i], Qt::CaseInsensitive))
                    QCOMPARE(back.value(i).toString(), values[i].toString());
        }
        // The users table is still there.
        QCOMPARE(t.db().scalar("SELECT COUNT(*) FROM tblLogon").toInt(), 1);
    }

    void exactAmounts_data() { TestDatabase::addBackendRows(); }
    void exactAmounts()
    {
        QFETCH(QString, backend);
        TestDatabase t(backend);
        insertAccount(t.db(), "12-10-001", "AGENT");
        const Money big = *Money::parse("1234567.89");
        post(t.db(), "JV", 1, "12-10-001", big, Money());
        // 1234567.89 must come back digit for digit through the Money database form.
        QCOMPARE(Money::fromDb(t.db().scalar("SELECT PartyDR FROM tblPartyBalance")).toString(), QStringLiteral("1234567.89"));

        // A debit of 500 and credits of 200 and 400 on one account: exactly 100 CR.
        post(t.db(), "JV", 2, "12-10-001", Money(), big);
        // Running total for the account: JV 1 gives +1234567.89, JV 2 brings it back to 0, then
        // +500, -200 and -400 leave -100. A negative balance prints as CR.
        post(t.db(), "CR", 1, "12-10-001", *Money::parse("500"), Money());
        post(t.db(), "CR", 2, "12-10-001", Money(), *Money::parse("200"));
        post(t.db(), "CR", 3, "12-10-001", Money(), *Money::parse("400"));
        const QVariant sum = t.db().scalar("SELECT SUM(PartyBalance) FROM tblPartyBalance WHERE PartyCode = ?", {"12-10-001"});
        QCOMPARE(Money::fromDb(sum).balanceText(), QStringLiteral("100 CR"));
        // The PartyBalance view, without the tbl prefix, must report the same per-account figure
        // as the raw SUM.
        const QVariant view = t.db().scalar("SELECT PartyBalance FROM PartyBalance WHERE PartyCode = ?", {"12-10-001"});
        QCOMPARE(Money::fromDb(view).balanceText(), QStringLiteral("100 CR"));
    }

    void millionLinesNetToZero_data() { TestDatabase::addBackendRows(); }
    void millionLinesNetToZero()
    {
        QFETCH(QString, backend);
        TestDatabase t(backend);
        // Half a million amounts with awkward fractions, each posted once as a debit and once as a credit.
        const QString amount = "(1 + (n * 7919) % 99999999)";
        // For each n, k = 0 gives a debit row with balance +amount and k = 1 a credit row with
        // balance -amount. For n = 1 the amount is 1 + 7919 = 7920 on both rows, so each pair nets
        // to zero.
        const QString select = QString("'JV', n, '2026-01-01', '12-10-001', 'A', CASE WHEN k = 0 THEN %1 ELSE 0 END, "
                                       "CASE WHEN k = 0 THEN 0 ELSE %1 END, CASE WHEN k = 0 THEN %1 ELSE -%1 END, '', '', '2026-01-01'").arg(amount);
        const QString columns = "VoucherType, VoucherNo, VDate, PartyCode, PartyName, PartyDR, PartyCR, PartyBalance, PartyDesc, UserName, EntryDate";
        // The million-row insert runs as one transaction.
        t.db().transact([&] {
            // The row sources differ by backend: SQLite counts 1 to 500000 with a recursive CTE,
            // PostgreSQL uses generate_series. n is cast to BIGINT because n * 7919 reaches
            // 3959500000 at n = 500000, beyond the 32-bit limit of 2147483647.
            if (backend == "sqlite")
                t.db().exec(QString("WITH RECURSIVE seq(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM seq WHERE n < 500000) "
                                    "INSERT INTO tblPartyBalance (%1) SELECT %2 FROM seq, (SELECT 0 AS k UNION ALL SELECT 1)").arg(columns, select));
            else
                t.db().exec(QString("INSERT INTO tblPartyBalance (%1) SELECT %2 FROM generate_series(CAST(1 AS BIGINT), 500000) AS s(n), "
                                    "(VALUES (0), (1)) AS sides(k)").arg(columns, select));
        });
        // 500000 values of n times two sides gives one million rows.
        QCOMPARE(t.db().scalar("SELECT COUNT(*) FROM tblPartyBalance").toLongLong(), 1000000LL);
        const Money sum = Money::fromDb(t.db().scalar("SELECT SUM(PartyBalance) FROM tblPartyBalance"));
        QVERIFY(sum.isZero());
        // A zero total prints as DR.
        QCOMPARE(sum.balanceText(), QStringLiteral("0 DR"));
    }

    void lookups_data() { TestDatabase::addBackendRows(); }
    void lookups()
    {
        QFETCH(QString, backend);
        TestDatabase t(backend);
        // With no CR vouchers yet, numbering starts at 1.
        QCOMPARE(NextVoucherNo(t.db(), "CR"), 1);
        insertAccount(t.db(), "19-10-000", "CASH");
        insertAccount(t.db(), "19-10-001", "CASH IN HAND");
        insertAccount(t.db(), "12-10-001", "AL NOOR TRAVELS");
        insertAccount(t.db(), "12-00-000", "RECEIVABLES");
        insertAccount(t.db(), "12-10-002", "ZAMZAM TOURS");
        for (int n : {1, 2, 7})
            post(t.db(), "CR", n, "12-10-001", Money(), Money::fromWhole(10));
        post(t.db(), "CP", 30, "12-10-001", Money::fromWhole(10), Money());
        // CR numbers 1, 2 and 7 exist, so the next is 7 + 1 = 8. The gap 3 to 6 is not reused, and
        // CP 30 does not count toward CR.
        QCOMPARE(NextVoucherNo(t.db(), "CR"), 8);
        QCOMPARE(NextVoucherNo(t.db(), "JV"), 1);

        // The result leaves out the two accounts whose codes end in 000 and gives the rest in name
        // order.
        QCOMPARE(PartyNames(t.db()), (QStringList{"AL NOOR TRAVELS", "CASH IN HAND", "ZAMZAM TOURS"}));
        QCOMPARE(PartyCodeOfName(t.db(), "ZAMZAM TOURS"), QStringLiteral("12-10-002"));
        // An unknown name, and below an unknown code, yields an empty string rather than an error.
        QVERIFY(PartyCodeOfName(t.db(), "NOBODY").isEmpty());
        QCOMPARE(PartyNameOfCode(t.db(), "19-10-001"), QStringLiteral("CASH IN HAND"));
        QVERIFY(PartyNameOfCode(t.db(), "99-99-999").isEmpty());
    }

    void failedActionLeavesNothing_data() { TestDatabase::addBackendRows(); }
    void failedActionLeavesNothing()
    {
        QFETCH(QString, backend);
        TestDatabase t(backend);
        insertAccount(t.db(), "12-10-001", "AGENT");
        // The posted line and the failing insert run in one transact. The DbError must leave
        // transact, and the posted line must be undone.
        QVERIFY_THROWS_EXCEPTION(DbError, t.db().transact([&] {
            post(t.db(), "CR", 1, "12-10-001", Money(), Money::fromWhole(5));
            insertAccount(t.db(), "12-10-001", "AGENT"); // the UNIQUE key refuses it
        }));
        QCOMPARE(t.db().scalar("SELECT COUNT(*) FROM tblPartyBalance").toInt(), 0);
        // The failed action must not leave a transaction open on the connection.
        QVERIFY(!t.db().inTransaction());
        // The connection is usable afterwards.
        t.db().transact([&] { post(t.db(), "CR", 1, "12-10-001", Money(), Money::fromWhole(5)); });
        QCOMPARE(t.db().scalar("SELECT COUNT(*) FROM tblPartyBalance").toInt(), 1);
    }

    void duplicateKeyIsRecognised_data() { TestDatabase::addBackendRows(); }
    void duplicateKeyIsRecognised()
    {
        QFETCH(QString, backend);
        TestDatabase t(backend);
        insertAccount(t.db(), "12-10-001", "AGENT");
        try {
            // The code is new and the name repeats. isUniqueViolation must recognise this error on
            // every backend.
            insertAccount(t.db(), "12-10-002", "AGENT");
            QFAIL("a duplicate name was stored");
        } catch (const DbError &e) {
            QVERIFY2(e.isUniqueViolation(), e.what());
        }
    }

    void scratchTableIsPrivate_data() { TestDatabase::addBackendRows(); }
    void scratchTableIsPrivate()
    {
        QFETCH(QString, backend);
        TestDatabase t(backend);
        // A second connection to the same database, standing in for another workstation.
        auto other = t.openAnother();
        t.db().exec("INSERT INTO tblPartyBalanceEmpty (SrNo, VoucherType, VoucherNo, VDate, PartyCode, PartyName, PartyDR, "
                    "PartyCR, PartyBalance, PartyDesc, DBCR) VALUES (1, 'CR', 1, '2026-01-01', '12-10-001', 'A', 0, 100, -100, '', 'INSERT')");
        // A row written into tblPartyBalanceEmpty on the first connection is not visible on the
        // second.
        QCOMPARE(other->scalar("SELECT COUNT(*) FROM tblPartyBalanceEmpty").toInt(), 0);
        // The other connection's DELETE empties only its own copy, so the first connection still
        // counts 1.
        other->exec("DELETE FROM tblPartyBalanceEmpty");
        QCOMPARE(t.db().scalar("SELECT COUNT(*) FROM tblPartyBalanceEmpty").toInt(), 1);
    }

    void reusedWritesHoldNoLock_data() { TestDatabase::addBackendRows(); }
    void reusedWritesHoldNoLock()
    {
        // A write statement is kept prepared for reuse; it must neither hide its row from another
        // workstation nor keep that workstation from writing, in or out of a transaction.
        QFETCH(QString, backend);
        TestDatabase t(backend);
        auto other = t.openAnother();
        insertAccount(t.db(), "12-10-001", "A");
        insertAccount(t.db(), "12-10-002", "B");
        // The second connection must already see both rows written through the reused insert
        // statement.
        QCOMPARE(other->scalar("SELECT COUNT(*) FROM tblPartyInfo").toInt(), 2);
        other->transact([&] { insertAccount(*other, "12-10-003", "C"); });
        // Each connection inserts in a transaction after the other has written. This must not
        // block.
        t.db().transact([&] { insertAccount(t.db(), "12-10-004", "D"); });
        other->exec("UPDATE tblPartyInfo SET PartyDesc = 'X'");
        // The update on the other connection reaches all four rows, A to D, including the one the
        // first connection wrote last.
        QCOMPARE(t.db().scalar("SELECT COUNT(*) FROM tblPartyInfo WHERE PartyDesc = 'X'").toInt(), 4);
    }

    void deadlockIsRetried()
    {
        // Two workstations update the same two accounts in opposite order: the server breaks the deadlock
        // by failing one of them with 40P01, and transact() runs that action again, which then succeeds.
        if (!TestDatabase::backends().contains("postgres"))
            QSKIP("deadlocks need the PostgreSQL test server");
        TestDatabase t("postgres");
        insertAccount(t.db(), "12-10-001", "A");
        insertAccount(t.db(), "12-10-002", "B");
        // Each thread releases its own semaphore after locking its first row, then waits for the
        // other's. This forces the crossed lock order.
        QSemaphore firstLocked, secondLocked;
        std::atomic<int> attempts{0};
        std::atomic<int> failures{0};
        // Each thread opens its own Database. attempts counts every run of the action across both
        // threads, and failures counts DbError escaping transact.
        auto workstation = [&](const QString &first, const QString &second, QSemaphore &mine, QSemaphore &theirs) {
            try {
                Database db(t.params());
                int mineAttempts = 0;
                db.transact([&] {
                    ++attempts;
                    db.exec("UPDATE tblPartyInfo SET PartyDesc = 'FIRST' WHERE PartyCode = ?", {first});
                    // Only a first run waits. A retry runs straight through, because the semaphore
                    // it would wait on is never released again.
                    if (++mineAttempts == 1) { // only the first run waits for the other to hold its row
                        mine.release();
                        theirs.acquire();
                    }
                    db.exec("UPDATE tblPartyInfo SET PartyDesc = 'SECOND' WHERE PartyCode = ?", {second});
                });
            } catch (const DbError &) {
                ++failures;
            }
        };
        std::thread a(workstation, QStringLiteral("12-10-001"), QStringLiteral("12-10-002"), std::ref(firstLocked), std::ref(secondLocked));
        std::thread b(workstation, QStringLiteral("12-10-002"), QStringLiteral("12-10-001"), std::ref(secondLocked), std::ref(firstLocked));
        a.join();
        b.join();
        // Neither workstation may give up after the deadlock.
        QCOMPARE(failures.load(), 0);
        // At least one retry; on a loaded machine the server may break the deadlock twice over (both
        // waiters time out together), and that must land just as well.
        QVERIFY2(attempts.load() >= 3, qPrintable(QString::number(attempts.load())));
        // Whichever transaction commits last sets its first row to FIRST and its second to SECOND.
        // Either order leaves exactly one SECOND row.
        QCOMPARE(t.db().scalar("SELECT COUNT(*) FROM tblPartyInfo WHERE PartyDesc = 'SECOND'").toInt(), 1);
    }

    // With a local server path, only files named Velmora followed by .sqlite count, with the
    // prefix matched case-sensitively. The extension is stripped and the names come back sorted,
    // so velmora2023 and the .txt file are excluded.
    void listDatabases()
    {
        QTemporaryDir dir;
        for (const char *name : {"Velmora2026.sqlite", "Velmora2024.sqlite", "Accounts2025.sqlite", "Velmora2025.txt", "velmora2023.sqlite"}) {
            QFile f(dir.filePath(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        ConnectionParams local;
        local.server = dir.path();
        QCOMPARE(Database::listDatabases(local), (QStringList{"Velmora2024", "Velmora2026"}));

        // The PostgreSQL listing must include the test database, exclude the postgres system
        // database, be sorted and keep only Velmora names.
        if (!TestDatabase::backends().contains("postgres"))
            return;
        TestDatabase a("postgres");
        const QStringList names = Database::listDatabases(TestDatabase::postgresServer());
        QVERIFY(names.contains(a.params().database));
        QVERIFY(!names.contains("postgres"));
        QVERIFY(std::is_sorted(names.begin(), names.end()));
        for (const QString &n : names)
            QVERIFY(n.startsWith("Velmora"));
    }

    void moneyTextInSql_data() { TestDatabase::addBackendRows(); }
    void moneyTextInSql()
    {
        QFETCH(QString, backend);
        TestDatabase t(backend);
        // Pairs of input and expected text. Whole amounts show no decimals, trailing zeros are
        // dropped as in 12.5, and the minus sign is kept.
        const QList<QPair<QString, QString>> cases{{"1500", "1500"}, {"-0.25", "-0.25"}, {"1234567.89", "1234567.89"},
                                                   {"0", "0"}, {"12.5", "12.5"}, {"-300", "-300"}};
        for (const auto &c : cases) {
            // moneyTextSql("v") yields an SQL expression that renders column v. The value is bound
            // in its stored BIGINT form, so the text is produced by the database and not by Money.
            const QString text = t.db().scalar("SELECT " + t.db().moneyTextSql("v") + " FROM (SELECT CAST(? AS BIGINT) AS v) AS x",
                                               {Money::parse(c.first)->toDb()}).toString();
            QCOMPARE(text, c.second);
        }
    }
};

// Runs the tests without creating a GUI application.
QTEST_GUILESS_MAIN(TestDatabaseContract)
#include "tst_database.moc"
