/*
 * Database tests of PartyBook, each run against every backend from TestDatabase. They cover the
 * order of the checks in add and modify and the box that each refusal points to, and how typed
 * text is trimmed and stored. They also cover code checks, last-code hints for partly filled code
 * masks and similar-name search. One test races a duplicate insert against another connection's
 * uncommitted transaction. Others check that a rename reaches every related table, and that a
 * rename failing part of the way leaves all of them unchanged.
 */
#include "accounts/PartyBook.h"
#include "support/FailureTrigger.h"
#include "foundation/Database.h"
#include "foundation/Transaction.h"
#include "support/TestDatabase.h"
#include "support/VerdictPrinting.h"

#include <QTest>

#include <chrono>
#include <thread>

namespace {

// Only the code and name are set, and every other field keeps its default.
PartyRecord party(const QString &code, const QString &name)
{
    PartyRecord p;
    p.code = code;
    p.name = name;
    return p;
}

// Four accounts are added through PartyBook as ADMIN. A refused add fails the test and returns
// early from this helper.
void fillAccounts(Database &db)
{
    PartyBook book(db);
    for (const auto &[code, name] : {std::pair{"12-10-000", "AGENTS"}, {"12-10-001", "AL NOOR TRAVEL"}, {"12-10-003", "ZAMZAM TOURS"},
                                     {"19-10-001", "CASH IN HAND"}})
        QVERIFY(book.add(party(QString::fromLatin1(code), QString::fromLatin1(name)), QStringLiteral("ADMIN")));
}

qint64 count(Database &db, const QString &sql, const QVariantList &values = {})
{
    return db.scalar(sql, values).toLongLong();
}

} // namespace

class TestPartyBook : public QObject
{
    Q_OBJECT
private slots:
    void addChecksInOrder_data();
    void addChecksInOrder();
    void addStoresTrimmedTextAsTyped_data() { TestDatabase::addBackendRows(); }
    void addStoresTrimmedTextAsTyped();
    void checkCode_data() { TestDatabase::addBackendRows(); }
    void checkCode();
    void lastCodeHint_data() { TestDatabase::addBackendRows(); }
    void lastCodeHint();
    void clashFromAnotherWorkstation_data() { TestDatabase::addBackendRows(); }
    void clashFromAnotherWorkstation();
    void modifyChecks_data();
    void modifyChecks();
    void renameReachesEveryTable_data() { TestDatabase::addBackendRows(); }
    void renameReachesEveryTable();
    void renameFailingHalfWayChangesNothing_data() { TestDatabase::addBackendRows(); }
    void renameFailingHalfWayChangesNothing();
};

// The rows are tagged "backend:case". An empty message and an empty focus mean the add must be
// accepted.
void TestPartyBook::addChecksInOrder_data()
{
    QTest::addColumn<QString>("backend");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    const QString code = QStringLiteral("mskPartyCode"), name = QStringLiteral("txtPartyName");
    for (const QString &b : TestDatabase::backends()) {
        // The lambda returns a pointer to the new data row, so the values can be streamed onto
        // *row(...).
        auto row = [&](const char *tag) { return &QTest::newRow(qPrintable(b + u':' + QLatin1String(tag))); };
        *row("code checked before name") << b << "19-10-0__" << "" << "Party Code is missing, Enter proper party code" << code;
        *row("blank name") << b << "12-10-009" << "   " << "Party name is missing, Blank name is not acceptable" << name;
        *row("existing code") << b << "12-10-001" << "NEW NAME" << "Party Code already exist, Duplication is not allowed" << code;
        *row("existing name") << b << "12-10-009" << "ZAMZAM TOURS" << "Party Name already exist, Duplication is not allowed" << name;
        *row("code clash wins over name clash") << b << "12-10-001" << "ZAMZAM TOURS" << "Party Code already exist, Duplication is not allowed" << code;
        *row("name differing in case is new") << b << "12-10-009" << "Zamzam Tours" << "" << QString();
    }
}

void TestPartyBook::addChecksInOrder()
{
    QFETCH(QString, backend);
    QFETCH(QString, code);
    QFETCH(QString, name);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    TestDatabase t(backend);
    fillAccounts(t.db());
    const qint64 before = count(t.db(), QStringLiteral("SELECT COUNT(*) FROM tblPartyInfo"));
    const Verdict v = PartyBook(t.db()).add(party(code, name), QStringLiteral("ADMIN"));
    QCOMPARE(v.message, message);
    QCOMPARE(v.field, focus);
    // The row count rises by exactly one when the add is accepted and stays the same when it is
    // refused.
    QCOMPARE(count(t.db(), QStringLiteral("SELECT COUNT(*) FROM tblPartyInfo")), before + (v.ok ? 1 : 0));
}

void TestPartyBook::addStoresTrimmedTextAsTyped()
{
    QFETCH(QString, backend);
    TestDatabase t(backend);
    // Name, address and email carry spaces around them and quotes. The description holds quotes
    // and SQL text and must come back exactly as given.
    PartyRecord p{QStringLiteral("12-10-010"), QStringLiteral("  O'NEIL & SONS  "), QStringLiteral(" MAKKAH "), QStringLiteral("055"),
                  QStringLiteral(""), QStringLiteral(" o'neil@x.com "), QStringLiteral("'; DROP TABLE tblPartyInfo; --")};
    QVERIFY(PartyBook(t.db()).add(p, QStringLiteral("CLERK")));
    // The lookup uses the trimmed name, so the name was stored without its spaces.
    const auto stored = PartyBook(t.db()).partyNamed(QStringLiteral("O'NEIL & SONS"));
    QVERIFY(stored);
    QCOMPARE(stored->email, QStringLiteral("o'neil@x.com"));
    QCOMPARE(stored->address, QStringLiteral("MAKKAH"));
    QCOMPARE(stored->desc, p.desc);
    QCOMPARE(t.db().scalar(QStringLiteral("SELECT UserName FROM tblPartyInfo")).toString(), QStringLiteral("CLERK"));
}

void TestPartyBook::checkCode()
{
    QFETCH(QString, backend);
    TestDatabase t(backend);
    fillAccounts(t.db());
    PartyBook book(t.db());
    // The field name passed in comes back in the verdict.
    const Verdict missing = Verdict::refused(QStringLiteral("Party code is missing, please enter party code"), QStringLiteral("box"));
    const Verdict notFound = Verdict::refused(QStringLiteral("Party code not found, please enter correct party code"), QStringLiteral("box"));
    // The third argument decides what an empty mask reports: true gives "missing" and false gives
    // "not found". An unknown full code is not found, and a known one passes.
    QCOMPARE(book.checkCode(QStringLiteral("__-__-___"), QStringLiteral("box"), true), missing);
    QCOMPARE(book.checkCode(QStringLiteral("__-__-___"), QStringLiteral("box"), false), notFound);
    QCOMPARE(book.checkCode(QStringLiteral("12-10-009"), QStringLiteral("box"), true), notFound);
    QCOMPARE(book.checkCode(QStringLiteral("12-10-001"), QStringLiteral("box"), true), Verdict::passed());
}

void TestPartyBook::lastCodeHint()
{
    QFETCH(QString, backend);
    TestDatabase t(backend);
    fillAccounts(t.db());
    PartyBook book(t.db());
    // The filled part of the mask narrows the search, and the highest matching code comes back.
    // "12-__-___" covers 12-10-000 to 12-10-003, so the answer is 12-10-003, and a prefix with no
    // accounts gives an empty string.
    QCOMPARE(book.lastCode(QStringLiteral("__-__-___")), QStringLiteral("19-10-001")); // the whole chart
    QCOMPARE(book.lastCode(QStringLiteral("12-__-___")), QStringLiteral("12-10-003")); // main group 12
    QCOMPARE(book.lastCode(QStringLiteral("12-10-0__")), QStringLiteral("12-10-003"));
    QCOMPARE(book.lastCode(QStringLiteral("13-__-___")), QString());
    // Similar names: any letter case, the user's % and _ taken literally, by code.
    QCOMPARE(book.similarNames(QStringLiteral("a")).size(), 4);
    QCOMPARE(book.similarNames(QStringLiteral("zam")).first().code, QStringLiteral("12-10-003"));
    QVERIFY(book.similarNames(QStringLiteral("%")).isEmpty());
}

void TestPartyBook::clashFromAnotherWorkstation()
{
    // Another workstation has inserted the same code but not committed yet. On PostgreSQL our check cannot
    // see its row, so our insert waits on the UNIQUE key and fails once the other commits; on SQLite our
    // transaction waits for the other's. Either way the window gets its own duplicate message.
    QFETCH(QString, backend);
    TestDatabase t(backend);
    // The other connection holds an open transaction with an uncommitted row for code 12-10-005.
    // Our add runs on its own thread with its own Database built from t.params().
    auto other = t.openAnother();
    Transaction held(*other);
    other->exec(QStringLiteral("INSERT INTO tblPartyInfo (PartyCode, PartyName) VALUES ('12-10-005', 'TWIN TRAVEL')"));
    Verdict verdict;
    std::thread workstation([&] {
        Database mine(t.params());
        verdict = PartyBook(mine).add(party(QStringLiteral("12-10-005"), QStringLiteral("TWIN TRAVEL")), QStringLiteral("ADMIN"));
    });
    // The pause gives the thread time to reach the insert, or the lock, before the other side
    // commits. In the end only one row with that code exists.
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    held.commit();
    workstation.join();
    QCOMPARE(verdict.message, QStringLiteral("Party Code already exist, Duplication is not allowed"));
    QCOMPARE(count(t.db(), QStringLiteral("SELECT COUNT(*) FROM tblPartyInfo")), 1);
}

// The account being modified is always 12-10-003. An empty old name means no account is loaded in
// the window.
void TestPartyBook::modifyChecks_data()
{
    QTest::addColumn<QString>("backend");
    QTest::addColumn<QString>("oldName");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    for (const QString &b : TestDatabase::backends()) {
        auto row = [&](const char *tag) { return &QTest::newRow(qPrintable(b + u':' + QLatin1String(tag))); };
        *row("nothing loaded") << b << "" << "12-10-003" << "X" << "Please first add party info. then modified" << "cmbPartyName";
        *row("name before code") << b << "ZAMZAM TOURS" << "__-__-___" << "" << "Party name is missing, Blank name is not acceptable"
                                 << "txtPartyName";
        *row("code missing") << b << "ZAMZAM TOURS" << "12-10-__3" << "ZAMZAM TOURS" << "Party code is missing, Enter proper party code"
                             << "mskPartyCode";
        *row("code of another") << b << "ZAMZAM TOURS" << "12-10-001" << "ZAMZAM TOURS"
                                << "Party code already exist, Duplication is not allowed" << "mskPartyCode";
        *row("name of another") << b << "ZAMZAM TOURS" << "12-10-003" << "AL NOOR TRAVEL"
                                << "Party name already exist, Duplication is not allowed" << "txtPartyName";
        *row("own code and name") << b << "ZAMZAM TOURS" << "12-10-003" << "ZAMZAM TOURS" << "" << "";
        *row("new code") << b << "ZAMZAM TOURS" << "12-10-007" << "ZAMZAM TOURS" << "" << "";
    }
}

void TestPartyBook::modifyChecks()
{
    QFETCH(QString, backend);
    QFETCH(QString, oldName);
    QFETCH(QString, code);
    QFETCH(QString, name);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    TestDatabase t(backend);
    fillAccounts(t.db());
    PartyRecord p = party(code, name);
    p.address = QStringLiteral("JEDDAH");
    const Verdict v = PartyBook(t.db()).modify(QStringLiteral("12-10-003"), oldName, p, QStringLiteral("ADMIN"));
    QCOMPARE(v.message, message);
    QCOMPARE(v.field, focus);
    // The JEDDAH address shows up under the given code only when the modify was accepted.
    QCOMPARE(count(t.db(), QStringLiteral("SELECT COUNT(*) FROM tblPartyInfo WHERE PartyAddress = 'JEDDAH' AND PartyCode = ?"), {code}),
             v.ok ? 1 : 0);
}

namespace {

// The account 12-10-003 ZAMZAM TOURS referred to from every table of the cascade, and one row of another
// account in each that must stay as it is.
void referToZamzam(Database &db)
{
    // Each balance row takes its name from tblPartyInfo through the subquery, so the stored name
    // matches that code's account.
    for (const char *code : {"12-10-003", "12-10-001"})
        db.exec(QStringLiteral("INSERT INTO tblPartyBalance (VoucherType, VoucherNo, VDate, PartyCode, PartyName, PartyDR, PartyBalance) "
                               "VALUES ('JV', 1, '2026-01-05', ?, (SELECT PartyName FROM tblPartyInfo WHERE PartyCode = ?), 10000, 10000)"),
                {QString::fromLatin1(code), QString::fromLatin1(code)});
    for (const char *name : {"ZAMZAM TOURS", "AL NOOR TRAVEL"}) {
        const QString n = QString::fromLatin1(name);
        db.exec(QStringLiteral("INSERT INTO tblSharingTransport (VDate, PartyName) VALUES ('2026-01-05', ?)"), {n});
        db.exec(QStringLiteral("INSERT INTO tblSpecialTransport (VDate, ArrivalDate, PartyName, CompanyName) VALUES ('2026-01-05', '2026-01-05', ?, ?)"),
                {n, n});
        // RecordNo is set to the highest existing number plus one, so the two tariff rows get 1
        // and 2.
        db.exec(QStringLiteral("INSERT INTO tblTransportTariff (RecordNo, DateFrom, DateTo, PartyName) "
                               "VALUES ((SELECT COALESCE(MAX(RecordNo), 0) + 1 FROM tblTransportTariff), '2026-01-01', '2026-12-31', ?)"),
                {n});
    }
}

// Where the name stands: one count per table and column of the cascade.
QList<qint64> occurrences(Database &db, const QString &name, const QString &code)
{
    // The first two counts need the name and code together. The others match on name alone, and
    // the special transport table is checked in both its name columns.
    return {count(db, QStringLiteral("SELECT COUNT(*) FROM tblPartyInfo WHERE PartyName = ? AND PartyCode = ?"), {name, code}),
            count(db, QStringLiteral("SELECT COUNT(*) FROM tblPartyBalance WHERE PartyName = ? AND PartyCode = ?"), {name, code}),
            count(db, QStringLiteral("SELECT COUNT(*) FROM tblSharingTransport WHERE PartyName = ?"), {name}),
            count(db, QStringLiteral("SELECT COUNT(*) FROM tblSpecialTransport WHERE PartyName = ?"), {name}),
            count(db, QStringLiteral("SELECT COUNT(*) FROM tblSpecialTransport WHERE CompanyName = ?"), {name}),
            count(db, QStringLiteral("SELECT COUNT(*) FROM tblTransportTariff WHERE PartyName = ?"), {name})};
}

const QList<qint64> Everywhere{1, 1, 1, 1, 1, 1};
const QList<qint64> Nowhere{0, 0, 0, 0, 0, 0};

} // namespace

void TestPartyBook::renameReachesEveryTable()
{
    QFETCH(QString, backend);
    TestDatabase t(backend);
    fillAccounts(t.db());
    referToZamzam(t.db());
    const Verdict v = PartyBook(t.db()).modify(QStringLiteral("12-10-003"), QStringLiteral("ZAMZAM TOURS"),
                                                    party(QStringLiteral("12-10-007"), QStringLiteral("ZAMZAM HOLIDAYS")),
                                                    QStringLiteral("ADMIN"));
    QVERIFY2(v.ok, qPrintable(v.message));
    // The new name and code appear once in each place and the old ones nowhere, while AL NOOR
    // TRAVEL's rows are unchanged.
    QCOMPARE(occurrences(t.db(), QStringLiteral("ZAMZAM HOLIDAYS"), QStringLiteral("12-10-007")), Everywhere);
    QCOMPARE(occurrences(t.db(), QStringLiteral("ZAMZAM TOURS"), QStringLiteral("12-10-003")), Nowhere);
    QCOMPARE(occurrences(t.db(), QStringLiteral("AL NOOR TRAVEL"), QStringLiteral("12-10-001")), Everywhere);
}

void TestPartyBook::renameFailingHalfWayChangesNothing()
{
    // The tariff table is the last of the cascade: a trigger that refuses the rename there must leave the
    // account, its lines, the bookings and the trips as they were.
    QFETCH(QString, backend);
    TestDatabase t(backend);
    fillAccounts(t.db());
    referToZamzam(t.db());
    // The trigger fires on every update of tblTransportTariff, because its condition is 1 = 1, and
    // raises "tariff locked".
    installFailure(t.db(), QStringLiteral("tblTransportTariff"), QStringLiteral("UPDATE"), QStringLiteral("1 = 1"), QStringLiteral("tariff locked"));
    bool failed = false;
    try {
        PartyBook(t.db()).modify(QStringLiteral("12-10-003"), QStringLiteral("ZAMZAM TOURS"),
                                 party(QStringLiteral("12-10-007"), QStringLiteral("ZAMZAM HOLIDAYS")), QStringLiteral("ADMIN"));
    } catch (const DbError &e) {
        // The failure counts only if the DbError carries the trigger's text, and not some other
        // error.
        failed = QString::fromUtf8(e.what()).contains(QLatin1String("tariff locked"));
    }
    QVERIFY(failed);
    // Every earlier table of the cascade still holds the old name and code, so none of the earlier
    // updates remain.
    QCOMPARE(occurrences(t.db(), QStringLiteral("ZAMZAM TOURS"), QStringLiteral("12-10-003")), Everywhere);
    QCOMPARE(occurrences(t.db(), QStringLiteral("ZAMZAM HOLIDAYS"), QStringLiteral("12-10-007")), Nowhere);
}

// No widgets are used, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestPartyBook)
#include "tst_partybook.moc"
