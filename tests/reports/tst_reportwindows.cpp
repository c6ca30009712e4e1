/*
 * Exercises the report windows on a fresh sqlite test database. It covers catalogue menu requests
 * opened by ReportOpener into frmViewReport windows, the frmPartySearch ledger window, and the
 * ReportSelectionWindow forms built from each report catalogue. init gives every test a closing
 * date of 2025-12-31, three accounts and a Session on a separate connection. Most tests install a
 * host callback on the opener to collect each new window, and a RecordingMessages instance to
 * capture every message shown to the user. cleanup deletes any frmViewReport still open before
 * releasing the session and then the database.
 */
#include "foundation/Database.h"
#include "foundation/DateText.h"
#include "foundation/Session.h"
#include "reports/ReportDocument.h"
#include "reports/ReportOpener.h"
#include "reports/frmPartySearch.h"
#include "reports/ReportSelectionWindow.h"
#include "reports/frmViewReport.h"
#include "support/CatalogueRequests.h"
#include "support/TestDatabase.h"
#include "support/WindowTestSupport.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

namespace {

// Adds two postable accounts and 12-00-000, which the ledger and vehicle windows leave out of
// their name lists. It also adds two balance lines for 12-10-001: one dated before the closing
// date and one after it. Their balances, 1000000 and -25000, sum to the 975000 that ledgerWindow
// expects. The doubled quote in O''NEIL is SQL escaping for one apostrophe.
void fillAccounts(Database &db)
{
    db.exec(QStringLiteral("INSERT INTO tblPartyInfo (PartyCode, PartyName) VALUES ('12-10-001', 'AL NOOR TRAVELS'), "
                           "('12-10-002', 'O''NEIL TOURS'), ('12-00-000', 'DEBTORS')"));
    db.exec(QStringLiteral("INSERT INTO tblPartyBalance (VoucherType, VoucherNo, VDate, PartyCode, PartyName, PartyDR, PartyCR, "
                           "PartyBalance, PartyDesc) VALUES ('JV', 1, '2024-05-01', '12-10-001', 'AL NOOR TRAVELS', 1000000, 0, "
                           "1000000, 'OLD LINE'), ('JV', 2, '2026-03-01', '12-10-001', 'AL NOOR TRAVELS', 0, 25000, -25000, 'NEW LINE')"));
}

} // namespace

class tst_ReportWindows : public QObject
{
    Q_OBJECT
private:
    // Owns the test database. It is reset after session_ in cleanup, so the session never outlives
    // the connection source it was opened from.
    std::unique_ptr<TestDatabase> t_;
    std::unique_ptr<Session> session_;

private slots:
    void init()
    {
        t_ = std::make_unique<TestDatabase>(QStringLiteral("sqlite"));
        // The closing date drives every date check below: 31/12/2025 is refused, and the from-date
        // boxes start at 01/01/2026.
        t_->setClosingDate(QStringLiteral("2025-12-31"));
        fillAccounts(t_->db());
        session_ = std::make_unique<Session>();
        // The session works through the connection returned by openAnother, not t_->db(). Rows a
        // window writes, such as tblVSClientInfo, are then read back through t_->db() in
        // ledgerWindow.
        session_->setDatabase(t_->openAnother());
        session_->loadConfig();
        // menuReportsOpenNewWindows checks that opened windows take this zoom.
        session_->reportZoom = 118;
    }
    void cleanup()
    {
        // Report windows opened without a host, or never deleted by a test, are still top-level
        // widgets. They are collected and deleted here before the session they were opened against
        // is reset.
        QList<frmViewReport *> reports;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *report = qobject_cast<frmViewReport *>(w))
                reports.append(report);
        qDeleteAll(reports);
        session_.reset();
        t_.reset();
    }

    // Each menu request opens its own window under its caption, at the zoom ReportZoom; the first stays.
    void menuReportsOpenNewWindows()
    {
        // rec collects every message box text. An empty entries list at the end shows that none of
        // these menu requests raised a message.
        RecordingMessages rec;
        ReportOpener opener(*session_);
        QList<frmViewReport *> hosted;
        // The host is called once per opened window. hosted.size() of 2 after two opens shows that
        // each call hands over a new window.
        opener.setHost([&](frmViewReport *w) { hosted.append(w); w->show(); });
        frmViewReport *first = opener.open(CatalogueRequests::menu("mnuPChartOfAccountAccountWise"));
        frmViewReport *second = opener.open(CatalogueRequests::menu("mnuPChartOfAccountAccountWise"));
        // The same menu request twice yields two distinct windows; an open window is not reused.
        QVERIFY(first && second && first != second);
        QCOMPARE(hosted.size(), 2);
        QVERIFY(first->isVisible());
        QCOMPARE(first->windowTitle(), QStringLiteral("CHART OF ACCOUNT BY CODE"));
        QCOMPARE(first->zoom(), 118);
        // The page count assumes the three accounts from fillAccounts and the default print
        // layout.
        QCOMPARE(first->pageCount(), 2); // the accounts, then the group heads of the sub-report
        QCOMPARE(opener.open(CatalogueRequests::menu("mnuPChartOfAccountNameWise"))->windowTitle(), QStringLiteral("CHART OF ACCOUNT BY NAME"));
        QCOMPARE(opener.open(CatalogueRequests::menu("mnuViewProcessAlert"))->windowTitle(), QStringLiteral("PROCESS ALERT"));
        frmViewReport *complete = opener.open(CatalogueRequests::menu("mnuViewCompleteAlert"));
        QCOMPARE(complete->windowTitle(), QStringLiteral("COMPLETE ALERT"));
        QCOMPARE(complete->report()->text(QStringLiteral("FullName")), QString());
        QVERIFY(rec.entries.isEmpty());
        screenshot(first, QStringLiteral("frmViewReport"));
    }

    // The formula lacks its closing quote. The opener must return nullptr and show exactly one
    // message, starting with the same prefix that SelectionFormula's ReportError carries.
    void formulaRefusedOpensNoWindow()
    {
        RecordingMessages rec;
        ReportOpener opener(*session_);
        ReportRequest request;
        request.templateName = QStringLiteral("crAlertReport");
        request.caption = QStringLiteral("PROCESS ALERT");
        request.formula = QStringLiteral("{AlertReport.Status}='PROCESS");
        QCOMPARE(opener.open(request), nullptr);
        QCOMPARE(rec.entries.size(), 1);
        QVERIFY(rec.last().startsWith(QStringLiteral("The selection formula cannot be read")));
    }

    void paging()
    {
        RecordingMessages rec;
        // 150 PROCESS alerts are enough to make the alert report run to at least three pages.
        for (int i = 0; i < 150; ++i)
            t_->db().exec(QStringLiteral("INSERT INTO tblAlert (Subject, AlertDate, Status) VALUES (?, '2026-01-02', 'PROCESS')"),
                          {QStringLiteral("ALERT %1").arg(i)});
        frmViewReport *w = ReportOpener(*session_).open(CatalogueRequests::menu("mnuViewProcessAlert"));
        QVERIFY(w->pageCount() >= 3);
        auto *label = child<QLabel>(w, "lblPage");
        QCOMPARE(label->text(), QStringLiteral("Page 1 of %1").arg(w->pageCount()));
        // currentPage is zero-based and the label is one-based. With 3 pages, cmdLastPage sets
        // currentPage to 2, and cmdPreviousPage then shows "Page 2 of 3".
        QTest::mouseClick(child<QWidget>(w, "cmdLastPage"), Qt::LeftButton);
        QCOMPARE(w->currentPage(), w->pageCount() - 1);
        QTest::mouseClick(child<QWidget>(w, "cmdPreviousPage"), Qt::LeftButton);
        QCOMPARE(label->text(), QStringLiteral("Page %1 of %2").arg(w->pageCount() - 1).arg(w->pageCount()));
    }

    void ledgerWindow()
    {
        RecordingMessages rec;
        frmPartySearch window(*session_);
        QList<frmViewReport *> opened;
        window.opener().setHost([&](frmViewReport *w) { opened.append(w); });
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto *code = child<QLineEdit>(&window, "mskPartyCode1");
        auto *name = child<QComboBox>(&window, "cmbPartyName1");
        auto *from = child<QLineEdit>(&window, "mskDateFrom1");
        auto *show = child<QPushButton>(&window, "cmdLedgerOfAccount");
        // Only 12-10-001 and 12-10-002 are offered; 12-00-000 is not.
        QCOMPARE(name->count(), 2); // group heads are not offered
        // The from date starts on the day after the closing date set in init.
        QCOMPARE(from->displayText(), QStringLiteral("01/01/2026"));
        screenshot(&window, QStringLiteral("frmPartySearch"));

        // With the code box empty, the missing-code message comes before any lookup.
        QTest::mouseClick(show, Qt::LeftButton);
        QCOMPARE(rec.last(), QStringLiteral("Party code is missing, please enter party code"));

        // 12-10-009 has no row in tblPartyInfo, so the lookup fails and no window is opened.
        typeInto(code, QStringLiteral("12-10-009"));
        QTest::mouseClick(show, Qt::LeftButton);
        QCOMPARE(rec.last(), QStringLiteral("Party code not found, please enter correct party code"));
        QVERIFY(opened.isEmpty());

        // A name picked from the list fills the code when the box is left.
        name->setFocus();
        name->setEditText(QStringLiteral("O'NEIL TOURS"));
        code->setFocus();
        QCOMPARE(code->displayText(), QStringLiteral("12-10-002"));

        // The digits fill the masked date as 31/12/2025, which is the closing date itself, so it
        // is still refused.
        typeInto(from, QStringLiteral("31122025"));
        // rec is cleared so the count below holds only the message from this click.
        rec.clear();
        QTest::mouseClick(show, Qt::LeftButton);
        QCOMPARE(rec.entries.size(), 1); // the date before the open date is refused
        QVERIFY(opened.isEmpty());

        typeInto(from, QStringLiteral("01012026"));
        // Focus leaves the code box before the click, as it would when a user moves on.
        typeInto(code, QStringLiteral("12-10-001"));
        name->setFocus();
        QTest::mouseClick(show, Qt::LeftButton);
        // A second valid request opens a second window; earlier windows stay in opened.
        typeInto(code, QStringLiteral("12-10-002"));
        QTest::mouseClick(show, Qt::LeftButton);
        QCOMPARE(opened.size(), 2);
        QCOMPARE(opened[0]->windowTitle(), QStringLiteral("LEDGER OF ACCOUNT"));
        QCOMPARE(opened[0]->report()->text(QStringLiteral("rptPartyName")), QStringLiteral("AL NOOR TRAVELS"));
        QCOMPARE(opened[0]->report()->total(QStringLiteral("PartyBalance")), 975000); // 100 brought forward less 2.5
        // After both runs, tblVSClientInfo holds the code of the last request, read through t_'s
        // own connection.
        QCOMPARE(t_->db().scalar(QStringLiteral("SELECT PartyCode FROM tblVSClientInfo")).toString(), QStringLiteral("12-10-002"));
        // The host only records windows, so this test deletes them itself.
        for (frmViewReport *w : opened)
            delete w;
    }

    // Every selection window of the catalogue is built from it: its caption and title, a period, its
    // fields under their labels, and one option button per report in the catalogue's order.
    void selectionWindowsFollowTheirCatalogue()
    {
        RecordingMessages rec;
        // Catalogues without a selection window are skipped. Each remaining one is built and
        // checked against its own data.
        for (const QString &name : ReportCatalogue::names()) {
            const ReportCatalogue catalogue = ReportCatalogue::load(name);
            if (!catalogue.window)
                continue;
            ReportSelectionWindow window(*session_, name);
            QCOMPARE(window.objectName(), name);
            QCOMPARE(window.windowTitle(), catalogue.window->caption);
            QCOMPARE(window.minimisedCaption(), catalogue.window->caption);
            // The title label is found by the object name the catalogue gives.
            QCOMPARE(child<QLabel>(&window, qPrintable(catalogue.window->titleLabel))->text(), catalogue.window->title);
            for (const SelectionField &field : catalogue.window->fields) {
                auto *box = child<QComboBox>(&window, qPrintable(field.name));
                QVERIFY(box->isEditable());
                QCOMPARE(box->currentText(), QString());
            }
            QStringList options;
            for (QRadioButton *option : window.findChildren<QRadioButton *>()) {
                options << option->objectName();
                QCOMPARE(option->text(), catalogue.entry(option->objectName()).caption);
                QVERIFY(!option->isChecked());
            }
            QStringList expected;
            // A catalogue with one report gets no option buttons. With more than one, there is one
            // button per entry, named by entry.option and in catalogue order.
            if (catalogue.reports.size() > 1)
                for (const ReportEntry &entry : catalogue.reports)
                    expected << entry.option;
            QCOMPARE(options, expected);
            // The search and cancel buttons are looked up by the names the catalogue gives.
            child<QPushButton>(&window, qPrintable(catalogue.window->searchButton));
            child<QPushButton>(&window, qPrintable(catalogue.window->cancelButton));
        }
        QVERIFY(rec.entries.isEmpty());
    }

    // The vehicle report window: its lists, the date check at the search button, the selection it hands
    // over as typed, and an empty report window for every search without a report chosen.
    void vehicleReportWindow()
    {
        RecordingMessages rec;
        // The two tariffs share a sector and differ in type; they feed the vehicle type list.
        t_->db().exec(QStringLiteral("INSERT INTO tblTransportTariff (RecordNo, DateFrom, DateTo, Sector, Type) VALUES "
                                     "(1, '2026-01-01', '2026-12-31', 'JED-MAK', 'VAN'), (2, '2026-01-01', '2026-12-31', 'JED-MAK', 'BUS')"));
        ReportSelectionWindow window(*session_, QStringLiteral("frmVehicleReport"));
        QList<frmViewReport *> opened;
        window.opener().setHost([&](frmViewReport *w) { opened.append(w); });
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto *types = child<QComboBox>(&window, "cmbVehicleType");
        QStringList offered;
        for (int i = 0; i < types->count(); ++i)
            offered << types->itemText(i);
        // The tariff types come as BUS then VAN, unlike their insert order, followed by two fixed
        // entries.
        QCOMPARE(offered, (QStringList{"BUS", "VAN", "BUS AND COASTER", "ALL OTHER"}));
        // Like the ledger window, this lists only the two postable accounts.
        QCOMPARE(child<QComboBox>(&window, "cmbPartyName")->count(), 2); // the postable accounts
        QCOMPARE(child<QLineEdit>(&window, "mskDateFrom")->displayText(), QStringLiteral("01/01/2026"));
        // The to date starts at today, in the d/m/y form DateText::toDmy produces.
        QCOMPARE(child<QLineEdit>(&window, "mskDateTo")->displayText(), DateText::toDmy(QDate::currentDate()));
        screenshot(&window, QStringLiteral("frmVehicleReport"));

        auto *search = child<QPushButton>(&window, "cmdSearch");
        typeInto(child<QLineEdit>(&window, "mskDateFrom"), QStringLiteral("31122025"));
        QTest::mouseClick(search, Qt::LeftButton);
        // The closed date is refused at the search button with this single message, and focus
        // returns to the from box.
        QCOMPARE(rec.texts(), QStringList{"Sorry, you enter wrong date because data has closed at this date."});
        QVERIFY(child<QLineEdit>(&window, "mskDateFrom")->hasFocus());
        QVERIFY(opened.isEmpty());

        typeInto(child<QLineEdit>(&window, "mskDateFrom"), QStringLiteral("01012026"));
        // The apostrophe is kept: selection() hands the sector over exactly as typed, with no
        // escaping.
        child<QComboBox>(&window, "cmbSector")->setEditText(QStringLiteral("JED'"));
        const ReportSelection chosen = window.selection();
        QCOMPARE(chosen.from, QDate(2026, 1, 1));
        QCOMPARE(chosen.values.value(QStringLiteral("Sector")), QStringLiteral("JED'"));
        // An untouched field is present in values with an empty string.
        QCOMPARE(chosen.values.value(QStringLiteral("PartyName")), QString());
        // No report option is chosen, so each click opens a window titled REPORT with no report
        // document. The message count stays at the one earlier message.
        QTest::mouseClick(search, Qt::LeftButton);
        QTest::mouseClick(search, Qt::LeftButton);
        QCOMPARE(opened.size(), 2);
        QCOMPARE(opened[0]->windowTitle(), QStringLiteral("REPORT"));
        QCOMPARE(opened[0]->report(), nullptr);
        QVERIFY(child<QComboBox>(&window, "cmbPartyName")->hasFocus());
        QCOMPARE(rec.entries.size(), 1);
        for (frmViewReport *w : opened)
            delete w;
    }

    void balanceStatementWindow()
    {
        RecordingMessages rec;
        // frmRecoveryReport's date boxes start empty, shown as the bare mask.
        ReportSelectionWindow window(*session_, QStringLiteral("frmRecoveryReport"));
        QList<frmViewReport *> opened;
        window.opener().setHost([&](frmViewReport *w) { opened.append(w); });
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto *from = child<QLineEdit>(&window, "mskDateFrom");
        auto *to = child<QLineEdit>(&window, "mskDateTo");
        auto *button = child<QPushButton>(&window, "cmdRecoveryReport");
        QCOMPARE(from->displayText(), QStringLiteral("__/__/____"));
        // Only day and month are typed, so the half-filled mask counts as a missing date.
        typeInto(from, QStringLiteral("0101"));
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(rec.last(), QStringLiteral("Date is missing, please enter proper date"));
        QVERIFY(opened.isEmpty());

        // A period wholly before the closing date is accepted.
        typeInto(from, QStringLiteral("01012024"));
        typeInto(to, QStringLiteral("31122024"));
        screenshot(&window, QStringLiteral("frmRecoveryReport"));
        // Each click opens its own window, as in the other selection windows.
        QTest::mouseClick(button, Qt::LeftButton);
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(opened.size(), 2);
        QCOMPARE(opened[0]->windowTitle(), QStringLiteral("OUTSTANDING BALANCE STATEMENT"));
        // Of the two balance lines, only the one dated 2024-05-01 falls in the period, so the
        // report holds one row.
        QCOMPARE(opened[0]->report()->data().rowCount(), 1);
        QCOMPARE(opened[0]->report()->text(QStringLiteral("rptDateFrom")), QStringLiteral("01/01/2024"));
        for (frmViewReport *w : opened)
            delete w;
    }
};

QTEST_MAIN(tst_ReportWindows)
#include "tst_reportwindows.moc"
