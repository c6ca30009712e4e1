/*
 * GUI tests of frmJournalVoucher, each run once for every backend row that
 * TestDatabase::addBackendRows adds. A Workstation opens its own connection, session and window,
 * and drives the window by object name the way a user would: it activates the window, types with a
 * Tab to leave the box, and clicks buttons. post() writes vouchers straight through VoucherScratch
 * and VoucherBook, standing in for other sessions. rowsOf() reads the stored tblPartyBalance rows
 * back as money strings so they can be compared. RecordingMessages records every message text and
 * answers questions from its answers list. The tests cover cash-received entry, refusals, line
 * editing, modifying, moving and deleting vouchers, closing dates, discard and print, and two
 * workstations working at the same time.
 */
#include "accounts/VoucherBook.h"
#include "accounts/VoucherScratch.h"
#include "accounts/frmJournalVoucher.h"
#include "foundation/Database.h"
#include "foundation/DateText.h"
#include "foundation/Session.h"
#include "support/TestDatabase.h"
#include "support/WindowTestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

namespace {

// The voucher date used by most tests. It differs from the session's system date of 20 March, so a
// stored EntryDate can be told apart from the voucher date.
const QDate March5{2026, 3, 5};

// One workstation: its own connection to the test database, its session and its voucher window.
struct Workstation
{
    // Each workstation opens another connection, so two of them act as separate sessions on one
    // database. The user CLERK and the system date become the UserName and EntryDate of the rows
    // it saves.
    explicit Workstation(const TestDatabase &t)
    {
        session.setDatabase(t.openAnother());
        session.loadConfig();
        session.currentUserName = QStringLiteral("CLERK");
        session.systemDate = QDate(2026, 3, 20);
        window = new frmJournalVoucher(session);
        window->show();
        activate();
    }
    // Focus moves only inside the active window: the workstation at work is the active one.
    void activate() const
    {
        QApplication::setActiveWindow(window);
        // qFatal stops the whole run, not just one test, because no later keystroke could reach
        // the window.
        if (!QTest::qWaitForWindowActive(window))
            qFatal("the voucher window did not become active");
    }
    template<typename T = QLineEdit>
    T *get(const char *name) const
    {
        return child<T>(window, name);
    }
    void click(const char *button) const
    {
        // The window is activated again first, because another workstation may have been the
        // active window since.
        activate();
        QTest::mouseClick(get<QPushButton>(button), Qt::LeftButton);
    }
    // Types into a box as the user does: focus, select all, keys, then Tab away (so leaving rules run).
    void type(const char *box, const QString &text) const
    {
        activate();
        typeInto(get(box), text, true);
    }
    // The edit text is set directly, with no typing and no Tab. The tests show that this alone
    // makes the window fill in the party code and balance.
    void chooseParty(const QString &name) const { get<QComboBox>("cmbPartyName")->setEditText(name); }
    // Adds a line of the current voucher.
    void addLine(const QString &party, const QString &amount) const
    {
        // The party comes first, then the amount, typed with a Tab so the amount's leaving rule
        // runs. Only then does cmdNew add the line.
        chooseParty(party);
        type("txtAmount", amount);
        click("cmdNew");
    }
    void clickRow(const char *gridName, int row) const
    {
        auto *grid = get<QTableView>(gridName);
        // Column 1 is clicked because column 0 of dgVoucher is hidden, so it has no visible rect
        // to click in.
        const QModelIndex index = grid->model()->index(row, 1);
        // The click goes to the viewport at the centre of the cell, as a real mouse click would.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
    }
    // Finds a posted voucher through the find panel and opens it.
    void openVoucher(const QString &type, int number, const QDate &date) const
    {
        // prepareModify shows the find panel. Setting both ends of the range to one day limits the
        // search to vouchers of that date.
        window->prepareModify();
        get("mskDateFrom")->setText(DateText::toDmy(date));
        get("mskDateTo")->setText(DateText::toDmy(date));
        click("cmdSearch");
        auto *found = get<QTableView>("dg")->model();
        // A row is chosen only if column 0 holds the number and column 1 holds the type. If no row
        // matches, nothing is chosen but OK is still clicked. If several rows match, the last one
        // clicked stays chosen.
        for (int row = 0; row < found->rowCount(); ++row)
            if (found->index(row, 0).data().toInt() == number && found->index(row, 1).data().toString() == type)
                clickRow("dg", row);
        click("cmdVoucherNoOkay");
    }
    QString text(const char *box) const { return get(box)->text(); }

    // Deleting or discarding a voucher unloads the window, which deletes it.
    ~Workstation() { delete window.data(); }

    Session session;
    QPointer<frmJournalVoucher> window;
};

void seedAccounts(Database &db)
{
    // AGENTS is a group head and CASH IN HAND is the cash account. A cash-received voucher lists 5
    // - 2 = 3 parties, which cashReceivedVoucher checks.
    db.exec(QStringLiteral("INSERT INTO tblPartyInfo (PartyCode, PartyName) VALUES ('12-10-000', 'AGENTS'), ('12-10-001', 'AL NOOR TRAVEL'), "
                           "('12-10-003', 'ZAMZAM TOURS'), ('19-10-001', 'CASH IN HAND'), ('40-10-001', 'TRANSPORT INCOME')"));
}

// The defaulted == lets QCOMPARE compare whole lists of rows. The amounts are kept as Money
// strings, so their format is checked too, for example "100" and not "100.00".
struct Row
{
    QString code;
    QString dr, cr;
    bool operator==(const Row &) const = default;
};

QList<Row> rowsOf(Database &db, const QString &type, int number, const QDate &date)
{
    QList<Row> rows;
    // Rows come back ordered by SrNo, so the expected lists follow posting order, with the cash
    // line last in every case checked here.
    QSqlQuery q = db.exec(QStringLiteral("SELECT PartyCode, PartyDR, PartyCR FROM tblPartyBalance WHERE VoucherType = ? AND VoucherNo = ? "
                                         "AND VDate = ? ORDER BY SrNo"),
                          {type, number, DateText::toSql(date)});
    while (q.next())
        rows.append({q.value(0).toString(), Money::fromDb(q.value(1)).toString(), Money::fromDb(q.value(2)).toString()});
    return rows;
}

// Posts a voucher through the voucher book, as another session would have.
void post(Database &db, const VoucherHeader &h, const QList<std::tuple<const char *, Side, const char *>> &lines)
{
    // Each line is added to a scratch voucher with the account's name looked up by its code and
    // the description "POSTED". postNew then stores the whole voucher as ADMIN, with the voucher
    // date as the entry date.
    VoucherScratch scratch(db);
    for (const auto &[code, side, amount] : lines)
        scratch.addLine(h, QString::fromLatin1(code), db.scalar(QStringLiteral("SELECT PartyName FROM tblPartyInfo WHERE PartyCode = ?"),
                                                                {QString::fromLatin1(code)}).toString(),
                        QStringLiteral("POSTED"), side, *Money::parse(QString::fromLatin1(amount)));
    // A refused fixture ends the run, because every assertion after it would rest on rows that are
    // not there.
    if (!VoucherBook(db).postNew(h, QStringLiteral("ADMIN"), h.date))
        qFatal("fixture voucher not posted");
}

} // namespace

class TestJournalVoucher : public QObject
{
    Q_OBJECT
private slots:
    void cashReceivedVoucher_data() { TestDatabase::addBackendRows(); }
    void cashReceivedVoucher();
    void refusals_data() { TestDatabase::addBackendRows(); }
    void refusals();
    void linesAndBalances_data() { TestDatabase::addBackendRows(); }
    void linesAndBalances();
    void modifyChangesOneLine_data() { TestDatabase::addBackendRows(); }
    void modifyChangesOneLine();
    void modifyJournalMustBalance_data() { TestDatabase::addBackendRows(); }
    void modifyJournalMustBalance();
    void modifyMoveRemoveAndDelete_data() { TestDatabase::addBackendRows(); }
    void modifyMoveRemoveAndDelete();
    void deleteAfterClosedElsewhere_data() { TestDatabase::addBackendRows(); }
    void deleteAfterClosedElsewhere();
    void closeDiscardAndPrint_data() { TestDatabase::addBackendRows(); }
    void closeDiscardAndPrint();
    void twoWorkstations_data() { TestDatabase::addBackendRows(); }
    void twoWorkstations();
    void modifiedOnTwoWorkstations_data() { TestDatabase::addBackendRows(); }
    void modifiedOnTwoWorkstations();
};

void TestJournalVoucher::cashReceivedVoucher()
{
    QFETCH(QString, backend);
    TestDatabase t(backend);
    // With the book closed at the end of 2025, the March 2026 dates used below are open.
    t.setClosingDate(QStringLiteral("2025-12-31"));
    seedAccounts(t.db());
    RecordingMessages rec;
    Workstation w(t);
    w.window->prepareCashReceived();
    QCOMPARE(w.get<QComboBox>("cmbVoucherType")->currentText(), QStringLiteral("CR"));
    QCOMPARE(w.text("txtVoucherNo"), QStringLiteral("1"));
    QCOMPARE(w.text("txtPCashInHand"), QStringLiteral("0 DR"));
    QCOMPARE(w.window->windowTitle(), QStringLiteral("CASH RECEIVED VOUCHER"));
    // Entering, the party list leaves out group heads and the cash account.
    auto *parties = w.get<QComboBox>("cmbPartyName");
    QCOMPARE(parties->count(), 3);
    QCOMPARE(parties->findText(QStringLiteral("CASH IN HAND")), -1);

    // The eight digits fill the masked date box, which then reads 05/03/2026.
    w.type("mskDate", QStringLiteral("05032026"));
    w.addLine(QStringLiteral("AL NOOR TRAVEL"), QStringLiteral("100"));
    QCOMPARE(rec.last(), QStringLiteral("Party has Debited/Credited successfully"));
    // One credit line of 100 gives a credit total of 100, a debit total of 0 and current cash of
    // 100. The amount box is then emptied for the next line.
    QCOMPARE(w.text("txtTotalCredit"), QStringLiteral("100"));
    QCOMPARE(w.text("txtTotalDebit"), QStringLiteral("0"));
    QCOMPARE(w.text("txtCCashInHand"), QStringLiteral("100"));
    QCOMPARE(w.text("txtAmount"), QString());
    w.addLine(QStringLiteral("ZAMZAM TOURS"), QStringLiteral("50"));
    QCOMPARE(w.get<QTableView>("dgVoucher")->model()->rowCount(), 2);
    QVERIFY(w.get<QTableView>("dgVoucher")->isColumnHidden(0));

    // In cash-received mode this button saves the new voucher. The two credits, 100 + 50 = 150,
    // are balanced by a third row that debits the cash account 150.
    w.click("cmdModifyVoucher");
    QCOMPARE(rec.last(), QStringLiteral("Voucher has saved successfully"));
    const QList<Row> posted{{QStringLiteral("12-10-001"), QStringLiteral("0"), QStringLiteral("100")},
                            {QStringLiteral("12-10-003"), QStringLiteral("0"), QStringLiteral("50")},
                            {QStringLiteral("19-10-001"), QStringLiteral("150"), QStringLiteral("0")}};
    QCOMPARE(rowsOf(t.db(), QStringLiteral("CR"), 1, March5), posted);
    // EntryDate holds the session's system date of 20 March, not the voucher date of 5 March, and
    // UserName holds the session's user.
    QCOMPARE(t.db().scalar(QStringLiteral("SELECT COUNT(*) FROM tblPartyBalance WHERE UserName = 'CLERK' AND EntryDate = '2026-03-20'")).toInt(), 3);
    // After the save, the next number is proposed and the previous cash figure includes the saved
    // 150 debit.
    QCOMPARE(w.text("txtVoucherNo"), QStringLiteral("2"));
    QCOMPARE(w.text("txtPCashInHand"), QStringLiteral("150 DR"));
    QCOMPARE(w.text("txtTotalCredit"), QString());
    QCOMPARE(w.get<QTableView>("dgVoucher")->model()->rowCount(), 0);
    QCOMPARE(w.text("mskDate"), QStringLiteral("05/03/2026")); // kept for the next voucher

    // After voucher 7 of the type the proposal is 8; a cash balance in credit shows as CR.
    post(t.db(), {QStringLiteral("CR"), 7, March5}, {{"12-10-001", Side::Credit, "1"}});
    post(t.db(), {QStringLiteral("CP"), 1, March5}, {{"40-10-001", Side::Debit, "651"}});
    w.window->prepareCashReceived();
    QCOMPARE(w.text("txtVoucherNo"), QStringLiteral("8"));
    QCOMPARE(w.text("txtPCashInHand"), QStringLiteral("500 CR"));
    w.type("mskDate", QStringLiteral("05032026"));
    w.addLine(QStringLiteral("AL NOOR TRAVEL"), QStringLiteral("100"));
    QCOMPARE(w.text("txtCCashInHand"), QStringLiteral("600")); // the magnitude plus the credit, as the cash figure has it
}

void TestJournalVoucher::refusals()
{
    QFETCH(QString, backend);
    TestDatabase t(backend);
    t.setClosingDate(QStringLiteral("2025-12-31"));
    seedAccounts(t.db());
    RecordingMessages rec;
    Workstation w(t);
    w.window->prepareCashReceived();

    // A closed date: refused on leaving, and the number is not proposed again.
    w.get("txtVoucherNo")->setText(QStringLiteral("99"));
    w.type("mskDate", QStringLiteral("31122025"));
    QCOMPARE(rec.last(), QStringLiteral("Sorry, you enter wrong date because data has closed at this date."));
    QCOMPARE(w.text("txtVoucherNo"), QStringLiteral("99"));
    // An open date brings back the proposed number, which replaces the 99.
    w.type("mskDate", QStringLiteral("05032026"));
    QCOMPARE(w.text("txtVoucherNo"), QStringLiteral("1"));

    w.click("cmdModifyVoucher");
    QCOMPARE(rec.last(), QStringLiteral("No entry is till entered, so data can not be saved"));
    // A line of amount 0 is accepted as a line, but a voucher whose lines total 0 is still refused
    // as having no entry. That 0 line is saved later, after the duplicate check.
    w.addLine(QStringLiteral("AL NOOR TRAVEL"), QStringLiteral("0"));
    w.click("cmdModifyVoucher");
    QCOMPARE(rec.last(), QStringLiteral("No entry is till entered, so data can not be saved"));
    QCOMPARE(t.db().scalar(QStringLiteral("SELECT COUNT(*) FROM tblPartyBalance")).toInt(), 0);

    // Line checks, in their order.
    w.chooseParty(QStringLiteral("NOBODY"));
    // An unknown name leaves the code mask showing only its placeholders and empties the balance.
    QCOMPARE(w.get("mskPartyCode")->displayText(), QStringLiteral("__-__-___"));
    QCOMPARE(w.text("txtBalance"), QString());
    w.click("cmdNew");
    QCOMPARE(rec.last(), QStringLiteral("Party code not found, please enter correct party code"));
    w.chooseParty(QStringLiteral("ZAMZAM TOURS"));
    w.get("txtVoucherNo")->clear();
    w.click("cmdNew");
    QCOMPARE(rec.last(), QStringLiteral("Voucher # is missing, please enter voucher #"));
    w.get("txtVoucherNo")->setText(QStringLiteral("1"));
    w.get("txtAmount")->clear();
    w.click("cmdNew");
    QCOMPARE(rec.last(), QStringLiteral("Amount is missing, please enter amount"));

    // A side of DR typed on a CR voucher is turned back into CR when the field is left.
    auto *side = w.get<QComboBox>("cmbDBCR");
    // The combo gets focus first, so the Tab really leaves it and its leaving rule runs.
    side->setFocus();
    side->setCurrentText(QStringLiteral("DR"));
    QTest::keyClick(side, Qt::Key_Tab);
    QCOMPARE(side->currentText(), QStringLiteral("CR"));

    // A voucher already posted with this type, number and date is refused and the next free number proposed.
    post(t.db(), {QStringLiteral("CR"), 1, March5}, {{"12-10-001", Side::Credit, "5"}});
    w.addLine(QStringLiteral("ZAMZAM TOURS"), QStringLiteral("20"));
    w.click("cmdModifyVoucher");
    QCOMPARE(rec.last(), QStringLiteral("Voucher # already exist, duplication is not allowed, please change the voucher #."));
    QCOMPARE(w.text("txtVoucherNo"), QStringLiteral("2"));
    QCOMPARE(rowsOf(t.db(), QStringLiteral("CR"), 1, March5).size(), 2);
    w.click("cmdModifyVoucher");
    QCOMPARE(rec.last(), QStringLiteral("Voucher has saved successfully"));
    QCOMPARE(rowsOf(t.db(), QStringLiteral("CR"), 2, March5).size(), 3); // the 0 line, the 20 line and cash
}

void TestJournalVoucher::linesAndBalances()
{
    QFETCH(QString, backend);
    TestDatabase t(backend);
    t.setClosingDate(QStringLiteral("2025-12-31"));
    seedAccounts(t.db());
    // The posted lines leave AL NOOR TRAVEL with a credit of 1200.5 and ZAMZAM TOURS with a zero
    // balance, which shows as 0 DR.
    post(t.db(), {QStringLiteral("JV"), 1, March5},
         {{"12-10-001", Side::Credit, "1200.5"}, {"40-10-001", Side::Debit, "1200.5"}, {"12-10-003", Side::Debit, "0"}});
    RecordingMessages rec;
    Workstation w(t);
    w.window->prepareCashReceived();
    w.chooseParty(QStringLiteral("AL NOOR TRAVEL"));
    QCOMPARE(w.get("mskPartyCode")->displayText(), QStringLiteral("12-10-001"));
    QCOMPARE(w.text("txtBalance"), QStringLiteral("1200.5 CR"));
    w.chooseParty(QStringLiteral("ZAMZAM TOURS"));
    QCOMPARE(w.text("txtBalance"), QStringLiteral("0 DR"));

    // Leaving the code box puts the account's name in "PARTY NAME".
    w.type("mskPartyCode", QStringLiteral("1210001"));
    QCOMPARE(w.get<QComboBox>("cmbPartyName")->currentText(), QStringLiteral("AL NOOR TRAVEL"));

    // Lines added under one date, then the date changed and another line added: all lines move.
    w.type("mskDate", QStringLiteral("05032026"));
    w.addLine(QStringLiteral("AL NOOR TRAVEL"), QStringLiteral("250"));
    w.type("mskDate", QStringLiteral("06032026"));
    w.addLine(QStringLiteral("ZAMZAM TOURS"), QStringLiteral("1234567.89"));
    // Column 2 of dgVoucher holds each line's date. Both lines show the date set last, not the
    // date current when they were added.
    auto *list = w.get<QTableView>("dgVoucher")->model();
    QCOMPARE(list->rowCount(), 2);
    for (int row = 0; row < 2; ++row)
        QCOMPARE(list->index(row, 2).data().toString(), QStringLiteral("06/03/2026"));
    // 250 + 1234567.89 = 1234817.89.
    QCOMPARE(w.text("txtTotalCredit"), QStringLiteral("1234817.89"));

    // Choosing a line shows it; changing it rewrites it; removing the only lines leaves totals of 0.
    w.clickRow("dgVoucher", 0);
    QCOMPARE(w.text("txtAmount"), QStringLiteral("250"));
    QCOMPARE(w.get<QComboBox>("cmbPartyName")->currentText(), QStringLiteral("AL NOOR TRAVEL"));
    // Changing 250 to 300 adds 50 to the credit total, which gives 1234867.89. Column 7 holds the
    // line's amount.
    w.type("txtAmount", QStringLiteral("300"));
    w.click("cmdModify");
    QCOMPARE(rec.last(), QStringLiteral("Party has modified successfully"));
    QCOMPARE(list->index(0, 7).data().toString(), QStringLiteral("300"));
    QCOMPARE(w.text("txtTotalCredit"), QStringLiteral("1234867.89"));
    // Row 0 is deleted twice because the second line moves up into row 0 once the first is gone.
    for (int i = 0; i < 2; ++i) {
        w.clickRow("dgVoucher", 0);
        w.click("cmdDelete");
        QCOMPARE(rec.last(), QStringLiteral("Party has deleted successfully"));
    }
    QCOMPARE(list->rowCount(), 0);
    QCOMPARE(w.text("txtTotalDebit"), QStringLiteral("0"));
    QCOMPARE(w.text("txtTotalCredit"), QStringLiteral("0"));
    QCOMPARE(w.window->findChild<QLineEdit *>(QStringLiteral("txtCCashInHand"))->text(), QStringLiteral("0"));
}

void TestJournalVoucher::modifyChangesOneLine()
{
    QFETCH(QString, backend);
    TestDatabase t(backend);
    t.setClosingDate(QStringLiteral("2025-12-31"));
    seedAccounts(t.db());
    // CR 12 is stored with credits of 100 and 50 and a cash row debiting 150.
    post(t.db(), {QStringLiteral("CR"), 12, March5}, {{"12-10-001", Side::Credit, "100"}, {"12-10-003", Side::Credit, "50"}});
    RecordingMessages rec;
    Workstation w(t);
    // In modify mode only the find panel shows. The cash-in-hand box is hidden but still holds
    // text rather than a null string.
    w.window->prepareModify();
    QVERIFY(w.get<QWidget>("frOuterVoucherNo")->isVisible());
    QVERIFY(!w.get<QWidget>("frOuterVoucher")->isVisible());
    QVERIFY(!w.text("txtPCashInHand").isNull() && !w.get("txtPCashInHand")->isVisible());

    w.openVoucher(QStringLiteral("CR"), 12, March5);
    QCOMPARE(w.get<QTableView>("dg")->model()->rowCount(), 1);
    QVERIFY(w.get<QWidget>("frOuterVoucher")->isVisible());
    QCOMPARE(w.get<QTableView>("dgVoucher")->model()->rowCount(), 2); // the party lines only
    QCOMPARE(w.text("txtTotalCredit"), QStringLiteral("150"));
    QCOMPARE(w.text("txtPCashInHand"), QStringLiteral("0 DR"));
    QCOMPARE(w.text("txtVoucherNo"), QStringLiteral("12"));
    QCOMPARE(w.get<QLabel>("lblTitle")->text(), QStringLiteral("CASH RECEIVED VOUCHER"));
    QCOMPARE(w.get<QComboBox>("cmbPartyName")->findText(QStringLiteral("CASH IN HAND")) >= 0, true); // every account

    // Row 0 is the 100 line, and changing it to 120 gives 120 + 50 = 170. The cash row is
    // rewritten to a debit of 170 when the voucher is saved.
    w.clickRow("dgVoucher", 0);
    w.type("txtAmount", QStringLiteral("120"));
    w.click("cmdModify");
    QCOMPARE(w.text("txtTotalCredit"), QStringLiteral("170"));
    w.click("cmdModifyVoucher");
    QCOMPARE(rec.last(), QStringLiteral("Voucher has modified successfully"));
    const QList<Row> expected{{QStringLiteral("12-10-001"), QStringLiteral("0"), QStringLiteral("120")},
                              {QStringLiteral("12-10-003"), QStringLiteral("0"), QStringLiteral("50")},
                              {QStringLiteral("19-10-001"), QStringLiteral("170"), QStringLiteral("0")}};
    QCOMPARE(rowsOf(t.db(), QStringLiteral("CR"), 12, March5), expected);
    // After the save the window goes back to the find panel, and the cash box is hidden again.
    QVERIFY(w.get<QWidget>("frOuterVoucherNo")->isVisible());
    QVERIFY(!w.get("txtPCashInHand")->isVisible());
}

void TestJournalVoucher::modifyJournalMustBalance()
{
    QFETCH(QString, backend);
    TestDatabase t(backend);
    t.setClosingDate(QStringLiteral("2025-12-31"));
    seedAccounts(t.db());
    post(t.db(), {QStringLiteral("JV"), 3, March5}, {{"12-10-001", Side::Debit, "100"}, {"40-10-001", Side::Credit, "100"}});
    RecordingMessages rec;
    Workstation w(t);
    w.openVoucher(QStringLiteral("JV"), 3, March5);
    QCOMPARE(w.get<QLabel>("lblTitle")->text(), QStringLiteral("JOURNAL VOUCHER"));
    // Row 1 is the credit line on 40-10-001. Credit 90 against debit 100 is refused, and the
    // stored credit stays 100. Setting it back to 100 balances the voucher so it can be saved.
    w.clickRow("dgVoucher", 1);
    QCOMPARE(w.get<QComboBox>("cmbDBCR")->currentText(), QStringLiteral("CR"));
    w.type("txtAmount", QStringLiteral("90"));
    w.click("cmdModify");
    w.click("cmdModifyVoucher");
    QCOMPARE(rec.last(), QStringLiteral("Debit and Credit amount are not same, please check your entry"));
    QCOMPARE(rowsOf(t.db(), QStringLiteral("JV"), 3, March5).last().cr, QStringLiteral("100"));
    w.clickRow("dgVoucher", 1);
    w.type("txtAmount", QStringLiteral("100"));
    w.click("cmdModify");
    w.click("cmdModifyVoucher");
    QCOMPARE(rec.last(), QStringLiteral("Voucher has modified successfully"));
    QCOMPARE(rowsOf(t.db(), QStringLiteral("JV"), 3, March5).size(), 2); // no cash row for a journal voucher
}

void TestJournalVoucher::modifyMoveRemoveAndDelete()
{
    QFETCH(QString, backend);
    TestDatabase t(backend);
    t.setClosingDate(QStringLiteral("2025-12-31"));
    seedAccounts(t.db());
    const QDate march9(2026, 3, 9), march10(2026, 3, 10);
    post(t.db(), {QStringLiteral("CR"), 12, March5}, {{"12-10-001", Side::Credit, "100"}, {"12-10-003", Side::Credit, "50"}});
    // CR 12 also exists on 9 March, to give a date where moving the voucher must clash.
    post(t.db(), {QStringLiteral("CR"), 12, march9}, {{"12-10-001", Side::Credit, "1"}});
    RecordingMessages rec;
    Workstation w(t);

    // Onto a date where CR 12 exists: refused. Onto a free date: the whole voucher moves.
    w.openVoucher(QStringLiteral("CR"), 12, March5);
    w.type("mskDate", QStringLiteral("09032026"));
    w.click("cmdModifyVoucher");
    QCOMPARE(rec.last(), QStringLiteral("Voucher # already exist, duplication is not allowed, please change the voucher #."));
    // The refused move leaves all 3 rows of 5 March: the two party lines and the cash row.
    QCOMPARE(rowsOf(t.db(), QStringLiteral("CR"), 12, March5).size(), 3);
    w.clickRow("dgVoucher", 1); // choosing a line shows its own date, so the new date comes after
    w.type("mskDate", QStringLiteral("10032026"));
    // cmdDelete removes only the chosen line, row 1 (ZAMZAM 50), from the voucher being edited.
    // The voucher itself stays.
    w.click("cmdDelete"); // remove the ZAMZAM line
    w.click("cmdModifyVoucher");
    QCOMPARE(rec.last(), QStringLiteral("Voucher has modified successfully"));
    QCOMPARE(rowsOf(t.db(), QStringLiteral("CR"), 12, March5).size(), 0);
    const QList<Row> moved{{QStringLiteral("12-10-001"), QStringLiteral("0"), QStringLiteral("100")},
                           {QStringLiteral("19-10-001"), QStringLiteral("100"), QStringLiteral("0")}};
    // The voucher moves whole to 10 March. The cash row falls from 150 to 100 because the 50 line
    // is gone.
    QCOMPARE(rowsOf(t.db(), QStringLiteral("CR"), 12, march10), moved);

    // Deleting a voucher removes all its rows; No to the question keeps them.
    w.openVoucher(QStringLiteral("CR"), 12, march10);
    // Answers are used up in the order the questions come. A single No to the delete question
    // keeps both rows.
    rec.answers = {false};
    w.click("cmdDeleteVoucher");
    QCOMPARE(rowsOf(t.db(), QStringLiteral("CR"), 12, march10).size(), 2);
    // The first Yes deletes the voucher and the second closes the window, which is then no longer
    // visible. The CR 12 of 9 March is untouched.
    rec.answers = {true, true};
    w.click("cmdDeleteVoucher");
    QVERIFY(rec.texts().contains(QStringLiteral("Voucher has deleted successfully")));
    QCOMPARE(rowsOf(t.db(), QStringLiteral("CR"), 12, march10).size(), 0);
    QCOMPARE(rowsOf(t.db(), QStringLiteral("CR"), 12, march9).size(), 2);
    QVERIFY(!w.window->isVisible());
}

void TestJournalVoucher::deleteAfterClosedElsewhere()
{
    // The voucher was opened while its date was open; another workstation then closed the book over it.
    QFETCH(QString, backend);
    TestDatabase t(backend);
    t.setClosingDate(QStringLiteral("2025-12-31"));
    seedAccounts(t.db());
    post(t.db(), {QStringLiteral("CR"), 12, March5}, {{"12-10-001", Side::Credit, "100"}});
    RecordingMessages rec;
    Workstation w(t);
    w.openVoucher(QStringLiteral("CR"), 12, March5);
    // The closing date is moved past 5 March straight in the database after the voucher was
    // opened. The delete must therefore look at the closing date when it runs, not when the
    // voucher was opened.
    t.db().exec(QStringLiteral("UPDATE tblClosingDate SET ClosingDate = '2026-03-31'"));
    rec.answers = {true, true};
    w.click("cmdDeleteVoucher");
    QCOMPARE(rec.last(), QStringLiteral("Sorry, you enter wrong date because data has closed at this date"));
    QVERIFY(!rec.texts().contains(QStringLiteral("Voucher has deleted successfully")));
    QCOMPARE(rowsOf(t.db(), QStringLiteral("CR"), 12, March5).size(), 2);
    QVERIFY(w.window->isVisible());
}

void TestJournalVoucher::closeDiscardAndPrint()
{
    QFETCH(QString, backend);
    TestDatabase t(backend);
    t.setClosingDate(QStringLiteral("2025-12-31"));
    seedAccounts(t.db());
    RecordingMessages rec;
    Workstation w(t);
    QStringList printed;
    // The handler records type, number and date instead of printing, so the test can check what
    // would have been printed.
    w.window->setPrintHandler([&](const QString &type, int number, const QDate &date) {
        printed << QStringLiteral("%1 %2 %3").arg(type).arg(number).arg(DateText::toDmy(date));
    });
    w.window->prepareCashReceived();
    w.click("cmdPrint");
    QCOMPARE(rec.last(), QStringLiteral("Voucher # is missing, please save the voucher then print."));
    QVERIFY(printed.isEmpty());

    w.type("mskDate", QStringLiteral("05032026"));
    w.addLine(QStringLiteral("AL NOOR TRAVEL"), QStringLiteral("10"));
    // A pending line makes closing ask a question. No makes close() return false and keeps the
    // window shown. The pending line is read through the workstation's own connection, from
    // tblPartyBalanceEmpty.
    rec.answers = {false};
    QVERIFY(!w.window->close());
    QVERIFY(w.window->isVisible());
    QCOMPARE(w.session.db().scalar(QStringLiteral("SELECT COUNT(*) FROM tblPartyBalanceEmpty")).toInt(), 1);

    // Discard: Yes empties the lines; No to the closing question that follows keeps the window open.
    rec.answers = {true, false};
    w.click("cmdDeleteVoucher");
    QVERIFY(w.window->isVisible());
    QCOMPARE(w.session.db().scalar(QStringLiteral("SELECT COUNT(*) FROM tblPartyBalanceEmpty")).toInt(), 0);

    // The date typed earlier is still set, so the new line and the saved voucher carry 05/03/2026,
    // as the print record shows.
    w.addLine(QStringLiteral("AL NOOR TRAVEL"), QStringLiteral("10"));
    w.click("cmdModifyVoucher");
    w.click("cmdPrint");
    QCOMPARE(printed, QStringList{QStringLiteral("CR 1 05/03/2026")});

    // cmdAddParty does not open anything itself. It emits addAccountRequested exactly once.
    QSignalSpy spy(w.window.data(), &frmJournalVoucher::addAccountRequested);
    w.click("cmdAddParty");
    QCOMPARE(spy.count(), 1);
}

void TestJournalVoucher::twoWorkstations()
{
    QFETCH(QString, backend);
    TestDatabase t(backend);
    t.setClosingDate(QStringLiteral("2025-12-31"));
    seedAccounts(t.db());
    RecordingMessages rec;
    // Each workstation keeps its own pending lines, so b starting its voucher leaves a's single
    // line in place.
    Workstation a(t), b(t);
    a.window->prepareCashReceived();
    a.type("mskDate", QStringLiteral("05032026"));
    a.addLine(QStringLiteral("AL NOOR TRAVEL"), QStringLiteral("100"));
    // The other workstation opening its voucher window empties only its own lines.
    b.window->prepareCashReceived();
    b.type("mskDate", QStringLiteral("05032026"));
    b.addLine(QStringLiteral("ZAMZAM TOURS"), QStringLiteral("40"));
    QCOMPARE(a.get<QTableView>("dgVoucher")->model()->rowCount(), 1);
    // Neither voucher is saved yet, so both workstations propose 1.
    QCOMPARE(a.text("txtVoucherNo"), QStringLiteral("1"));
    QCOMPARE(b.text("txtVoucherNo"), QStringLiteral("1"));

    a.click("cmdModifyVoucher");
    QCOMPARE(rec.last(), QStringLiteral("Voucher has saved successfully"));
    // b now clashes with a's saved CR 1. b is refused, moves on to 2, and the next click saves it.
    // Each stored voucher's first row carries its own amount.
    b.click("cmdModifyVoucher");
    QCOMPARE(rec.last(), QStringLiteral("Voucher # already exist, duplication is not allowed, please change the voucher #."));
    QCOMPARE(b.text("txtVoucherNo"), QStringLiteral("2"));
    b.click("cmdModifyVoucher");
    QCOMPARE(rec.last(), QStringLiteral("Voucher has saved successfully"));
    QCOMPARE(rowsOf(t.db(), QStringLiteral("CR"), 1, March5).first().cr, QStringLiteral("100"));
    QCOMPARE(rowsOf(t.db(), QStringLiteral("CR"), 2, March5).first().cr, QStringLiteral("40"));
}

void TestJournalVoucher::modifiedOnTwoWorkstations()
{
    // Both workstations open CR 12; the first saves its change; the second's change, made on lines that
    // are no longer the book's, is refused instead of silently undoing the first.
    QFETCH(QString, backend);
    TestDatabase t(backend);
    t.setClosingDate(QStringLiteral("2025-12-31"));
    seedAccounts(t.db());
    post(t.db(), {QStringLiteral("CR"), 12, March5}, {{"12-10-001", Side::Credit, "100"}, {"12-10-003", Side::Credit, "50"}});
    RecordingMessages rec;
    Workstation a(t), b(t);
    a.openVoucher(QStringLiteral("CR"), 12, March5);
    b.openVoucher(QStringLiteral("CR"), 12, March5);

    a.clickRow("dgVoucher", 0);
    a.type("txtAmount", QStringLiteral("120"));
    a.click("cmdModify");
    a.click("cmdModifyVoucher");
    QCOMPARE(rec.last(), QStringLiteral("Voucher has modified successfully"));

    b.clickRow("dgVoucher", 1);
    b.type("txtAmount", QStringLiteral("70"));
    b.click("cmdModify");
    b.click("cmdModifyVoucher");
    // The change from b is refused with VoucherBook's ChangedElsewhere text. The stored rows stay
    // as a saved them: 120 + 50 = 170.
    QCOMPARE(rec.last(), VoucherBook::ChangedElsewhere);
    const QList<Row> first{{QStringLiteral("12-10-001"), QStringLiteral("0"), QStringLiteral("120")},
                           {QStringLiteral("12-10-003"), QStringLiteral("0"), QStringLiteral("50")},
                           {QStringLiteral("19-10-001"), QStringLiteral("170"), QStringLiteral("0")}};
    QCOMPARE(rowsOf(t.db(), QStringLiteral("CR"), 12, March5), first);

    // Opened again, it shows the first workstation's lines and takes the second change.
    b.openVoucher(QStringLiteral("CR"), 12, March5);
    QCOMPARE(b.text("txtTotalCredit"), QStringLiteral("170"));
    b.clickRow("dgVoucher", 1);
    b.type("txtAmount", QStringLiteral("70"));
    b.click("cmdModify");
    b.click("cmdModifyVoucher");
    QCOMPARE(rec.last(), QStringLiteral("Voucher has modified successfully"));
    QCOMPARE(rowsOf(t.db(), QStringLiteral("CR"), 12, March5).last().dr, QStringLiteral("190"));
}

// QTEST_MAIN makes a QApplication, which the tests need because their windows are shown and
// activated.
QTEST_MAIN(TestJournalVoucher)
#include "tst_frmjournalvoucher.moc"
