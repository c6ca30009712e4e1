/*
 * GUI tests of the party account windows, each run once per database backend that TestDatabase
 * adds. Fixture gives each test its own Session on a second connection to the test database,
 * signed in as CLERK, and shows one window made from that session. It blocks until the window is
 * active, so QTest key and mouse events reach it. Widgets are then found by object name.
 * createAccount drives the new-account window: the last-code hint, the order of its refusals, and
 * a save that clears the form. modifyAccount drives the modify window: picking an account, its
 * refusals, and a rename that also rewrites the party's voucher and transport rows.
 */
#include "accounts/frmModPartyInfo.h"
#include "accounts/frmPartyInfo.h"
#include "foundation/Database.h"
#include "foundation/Session.h"
#include "support/TestDatabase.h"
#include "support/WindowTestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace {

// A session on its own connection to the test database, and one window in it.
template<typename Window>
struct Fixture
{
    // The session gets its connection, config and user before the window is built, because the
    // window is constructed from that session. If the window never becomes active, the whole run
    // stops, since no typed key would reach it.
    explicit Fixture(const TestDatabase &t)
    {
        session.setDatabase(t.openAnother());
        session.loadConfig();
        session.currentUserName = QStringLiteral("CLERK");
        window = std::make_unique<Window>(session);
        window->show();
        QApplication::setActiveWindow(window.get());
        if (!QTest::qWaitForWindowActive(window.get()))
            qFatal("window not active");
    }
    // T defaults to QLineEdit because most fields these tests read or type into are line edits;
    // pass another widget type for combos, grids and buttons.
    template<typename T = QLineEdit>
    T *get(const char *name) const
    {
        return child<T>(window.get(), name);
    }
    void type(const char *box, const QString &text) const { typeInto(get<QWidget>(box), text, true); }
    void click(const char *button) const { QTest::mouseClick(get<QPushButton>(button), Qt::LeftButton); }
    // The grid follows the name being typed, so its row count shows how many stored names it
    // currently lists.
    int gridRows() const { return get<QTableView>("dgPartyInfo")->model()->rowCount(); }

    Session session;
    std::unique_ptr<Window> window;
};

// The four accounts: AGENTS (12-10-000) is the entry the modify test expects to be left out of the
// name list at first, and 19-10-001 is the highest code overall.
void fillAccounts(Database &db)
{
    db.exec(QStringLiteral("INSERT INTO tblPartyInfo (PartyCode, PartyName) VALUES ('12-10-000', 'AGENTS'), ('12-10-001', 'AL NOOR TRAVEL'), "
                           "('12-10-003', 'ZAMZAM TOURS'), ('19-10-001', 'CASH IN HAND')"));
}

} // namespace

// Each _data slot adds one row per backend, so every test here runs once on each database backend.
class TestPartyWindows : public QObject
{
    Q_OBJECT
private slots:
    void createAccount_data() { TestDatabase::addBackendRows(); }
    void createAccount();
    void modifyAccount_data() { TestDatabase::addBackendRows(); }
    void modifyAccount();
};

void TestPartyWindows::createAccount()
{
    QFETCH(QString, backend);
    TestDatabase t(backend);
    fillAccounts(t.db());
    RecordingMessages rec;
    Fixture<frmPartyInfo> f(t);

    // The hint follows the code as typed so far, before each key: the first key sees the whole chart.
    auto *code = f.get("mskPartyCode");
    code->setFocus();
    // Before this first key the typed code is empty, so the hint is the highest code in the whole
    // chart: 19-10-001.
    QTest::keyClick(code, Qt::Key_1);
    QCOMPARE(f.get("txtLastCode")->text(), QStringLiteral("19-10-001"));
    // Once the code reads 12100, the hint narrows to the highest code of group 12-10, which is
    // 12-10-003 and not 12-10-000 or 12-10-001.
    QTest::keyClicks(code, QStringLiteral("2100"));
    QCOMPARE(f.get("txtLastCode")->text(), QStringLiteral("12-10-003"));
    code->selectAll();
    QTest::keyClicks(code, QStringLiteral("77")); // no code of group 77: the hint stays
    QTest::keyClick(code, Qt::Key_Tab);
    QCOMPARE(f.get("txtLastCode")->text(), QStringLiteral("12-10-003"));

    // The code is checked before the name.
    f.type("mskPartyCode", QStringLiteral("19100"));
    f.click("cmdPartySave");
    QCOMPARE(rec.last(), QStringLiteral("Party Code is missing, Enter proper party code"));
    // A complete new code together with a name of only spaces: the spaces count as blank.
    f.type("mskPartyCode", QStringLiteral("1210009"));
    f.type("txtPartyName", QStringLiteral("   "));
    f.click("cmdPartySave");
    QCOMPARE(rec.last(), QStringLiteral("Party name is missing, Blank name is not acceptable"));
    f.type("txtPartyName", QStringLiteral("zamzam tours"));
    QCOMPARE(f.get("txtPartyName")->text(), QStringLiteral("ZAMZAM TOURS")); // upper-case filter
    QCOMPARE(f.gridRows(), 1);
    f.click("cmdPartySave");
    QCOMPARE(rec.last(), QStringLiteral("Party Name already exist, Duplication is not allowed"));
    // Both the code 12-10-001 and the name ZAMZAM TOURS are taken now, and the code refusal wins,
    // so the code duplicate check runs before the name duplicate check.
    f.type("mskPartyCode", QStringLiteral("1210001"));
    f.click("cmdPartySave");
    QCOMPARE(rec.last(), QStringLiteral("Party Code already exist, Duplication is not allowed"));

    f.type("mskPartyCode", QStringLiteral("1210009"));
    f.type("txtPartyName", QStringLiteral("zamzam express"));
    // The apostrophe checks that a quote in a field reaches the table unchanged.
    f.type("txtPartyEmail", QStringLiteral("O'Neil@x.com"));
    // The grid count is taken before the save, so it can show afterwards that saving does not
    // refresh the grid.
    const int similar = f.gridRows();
    f.click("cmdPartySave");
    QCOMPARE(rec.last(), QStringLiteral("Party Info. has added successfully"));
    QCOMPARE(t.db().scalar(QStringLiteral("SELECT PartyEmail FROM tblPartyInfo WHERE PartyCode = '12-10-009'")).toString(),
             QStringLiteral("O'Neil@x.com"));
    // After a successful save the code field shows only its mask placeholders and the name is
    // empty.
    QCOMPARE(f.get("mskPartyCode")->displayText(), QStringLiteral("__-__-___"));
    QCOMPARE(f.get("txtPartyName")->text(), QString());
    QCOMPARE(f.gridRows(), similar); // the grid keeps its names
    f.click("cmdPartySave");
    QCOMPARE(rec.last(), QStringLiteral("Party Code is missing, Enter proper party code"));
}

void TestPartyWindows::modifyAccount()
{
    QFETCH(QString, backend);
    TestDatabase t(backend);
    fillAccounts(t.db());
    // A balance row and a transport row that name ZAMZAM TOURS, so the rename below can be seen
    // carried into both tables.
    t.db().exec(QStringLiteral("INSERT INTO tblPartyBalance (VoucherType, VoucherNo, VDate, PartyCode, PartyName) "
                               "VALUES ('JV', 1, '2026-01-05', '12-10-003', 'ZAMZAM TOURS')"));
    t.db().exec(QStringLiteral("INSERT INTO tblSpecialTransport (VDate, ArrivalDate, PartyName, CompanyName) "
                               "VALUES ('2026-01-05', '2026-01-05', 'ZAMZAM TOURS', 'ZAMZAM TOURS')"));
    RecordingMessages rec;
    Fixture<frmModPartyInfo> f(t);
    QCOMPARE(f.get<QComboBox>("cmbPartyName")->findText(QStringLiteral("AGENTS")), -1); // no group heads

    // Nothing has been chosen yet, so modify is refused before any field is checked.
    f.click("cmdPartyModify");
    QCOMPARE(rec.last(), QStringLiteral("Please first add party info. then modified"));

    // An account chosen by its code; a name of nobody empties the fields.
    f.type("mskOldPartyCode", QStringLiteral("1210003"));
    QCOMPARE(f.get<QComboBox>("cmbPartyName")->currentText(), QStringLiteral("ZAMZAM TOURS"));
    QCOMPARE(f.get("mskPartyCode")->displayText(), QStringLiteral("12-10-003"));
    QCOMPARE(f.get("txtPartyName")->text(), QStringLiteral("ZAMZAM TOURS"));
    f.type("txtPartyName", QStringLiteral("AL NOOR TRAVEL"));
    f.click("cmdPartyModify");
    QCOMPARE(rec.last(), QStringLiteral("Party name already exist, Duplication is not allowed"));
    f.type("txtPartyName", QStringLiteral("ZAMZAM HOLIDAYS"));
    // The name is now unused, so this time the refusal is for the code 12-10-001, which belongs to
    // AL NOOR TRAVEL.
    f.type("mskPartyCode", QStringLiteral("1210001"));
    f.click("cmdPartyModify");
    QCOMPARE(rec.last(), QStringLiteral("Party code already exist, Duplication is not allowed"));
    f.type("mskPartyCode", QStringLiteral("1210007"));
    f.type("txtPartyAddress", QStringLiteral("jeddah"));
    f.click("cmdPartyModify");
    QCOMPARE(rec.last(), QStringLiteral("The modification process of party info. has completed"));
    // The address typed as jeddah is stored as JEDDAH, and the row is found under both the new
    // code and the new name.
    QCOMPARE(t.db().scalar(QStringLiteral("SELECT PartyAddress FROM tblPartyInfo WHERE PartyCode = '12-10-007' AND PartyName = 'ZAMZAM HOLIDAYS'")).toString(),
             QStringLiteral("JEDDAH"));
    // The || concatenation reads the code and name of the single balance row in one value.
    QCOMPARE(t.db().scalar(QStringLiteral("SELECT PartyCode || PartyName FROM tblPartyBalance")).toString(), QStringLiteral("12-10-007ZAMZAM HOLIDAYS"));
    QCOMPARE(t.db().scalar(QStringLiteral("SELECT PartyName || CompanyName FROM tblSpecialTransport")).toString(),
             QStringLiteral("ZAMZAM HOLIDAYSZAMZAM HOLIDAYS"));
    // After a successful change the combo is cleared and refilled, and this time it includes group
    // heads such as AGENTS.
    auto *names = f.get<QComboBox>("cmbPartyName");
    QCOMPARE(names->currentText(), QString());
    QVERIFY(names->findText(QStringLiteral("AGENTS")) >= 0); // after a change: every account

    // Straight from the name to the button: leaving the name loads nothing and empties the fields.
    names->setFocus();
    QTest::keyClicks(names, QStringLiteral("NOBODY"));
    f.click("cmdPartyModify");
    QCOMPARE(f.get("txtPartyName")->text(), QString());
    QCOMPARE(f.get("mskPartyCode")->displayText(), QStringLiteral("__-__-___"));
    QCOMPARE(rec.last(), QStringLiteral("Party name is missing, Blank name is not acceptable"));
}

QTEST_MAIN(TestPartyWindows)
#include "tst_partywindows.moc"
