// The menu reaches the account and report windows: each child window is made once and put into the
// menu's mode, report windows are new for every request, and the voucher window's print button prints
// through the report engine into a report window of the main window.
#include "support/WindowTestSupport.h"
#include "app/MenuWiring.h"
#include "foundation/ChildWindow.h"
#include "foundation/DateText.h"
#include "foundation/Messages.h"
#include "reports/frmViewReport.h"
#include "shell/frmMDIVelmora.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>

class tst_MenuWiring : public QObject
{
    Q_OBJECT

    static int reportWindows(const frmMDIVelmora &main)
    {
        return int(main.findChildren<frmViewReport *>().size());
    }

    // No MDI frame is ever shown without its window: an empty grey frame is a window the user cannot use.
    static bool noEmptyFrame(const frmMDIVelmora &main)
    {
        for (QMdiSubWindow *frame : main.mdiArea()->subWindowList())
            if (frame->isVisible() && (!frame->widget() || !frame->widget()->isVisible()))
                return false;
        return true;
    }

    // The window the menu item opened, in front in its frame, with `probe` there to type into.
    static ChildWindow *openUsable(frmMDIVelmora &main, const QString &item, const QString &window, const QString &probe)
    {
        main.menuItem(item)->trigger();
        ChildWindow *opened = main.child(window);
        if (!opened || !opened->isVisible() || !noEmptyFrame(main))
            return nullptr;
        auto *frame = qobject_cast<QMdiSubWindow *>(opened->parentWidget());
        QWidget *control = opened->findChild<QWidget *>(probe);
        if (!frame || main.mdiArea()->activeSubWindow() != frame || !control || !control->isVisible() || !control->isEnabled())
            return nullptr;
        return opened;
    }

private slots:
    // Every child window the menu opens: opened, put away (its cancel button, its close image, or a
    // voucher discarded) and opened again, it is usable each time; a hidden window comes back as it was,
    // an unloaded one comes back new.
    void everyWindowComesBackUsable_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("probe");   // a control of the window's mode that takes input
        QTest::addColumn<QString>("putAway"); // the button that hides or unloads it
        QTest::addColumn<bool>("unloads");
        const struct
        {
            const char *item, *window, *probe, *cancel;
            bool cancelUnloads;
        } windows[] = {
            {"mnuPPartyInfo", "frmPartyInfo", "mskPartyCode", "cmdPartyCancel", false},
            {"mnuPModifyPartyInfo", "frmModPartyInfo", "cmbPartyName", "cmdPartyCancel", false},
            {"mnuCashReceivedVoucher", "frmJournalVoucher", "mskDate", "cmdDeleteVoucher", true},
            {"mnuModifyVoucher", "frmJournalVoucher", "mskDateFrom", "cmdVoucherNoCancel", false},
            {"mnuLedgerOfAccount", "frmPartySearch", "cmbPartyName1", "cmdCancel1", true},
            {"mnuOutstandingBalance", "frmRecoveryReport", "mskDateFrom", "cmdCancel", true},
            {"mnuSearchCommand", "frmSearch", "txtSearch", nullptr, false},
            {"mnuUNewUser", "frmUser", "txtNewUser", "cmdCancel1", false},
            {"mnuUChangePassword", "frmUser", "txtUserName", "cmdCancel", false},
            {"mnuUUpdateUser", "frmIdentification", "txtUserName", "cmdCancel", true},
            {"mnuUClosingDate", "frmIdentification", "txtUserName", "cmdCancel", true},
            {"mnuEndYearProcessing", "frmIdentification", "txtUserName", "cmdCancel", true},
        };
        for (const auto &w : windows) {
            if (w.cancel)
                QTest::addRow("%s: %s", w.item, w.cancel) << w.item << w.window << w.probe << w.cancel << w.cancelUnloads;
            QTest::addRow("%s: imgCancel", w.item) << w.item << w.window << w.probe << "imgCancel" << true;
        }
    }
    void everyWindowComesBackUsable()
    {
        QFETCH(QString, item);
        QFETCH(QString, window);
        QFETCH(QString, probe);
        QFETCH(QString, putAway);
        QFETCH(bool, unloads);
        UserSession s(QStringLiteral("sqlite"));
        s.t.setClosingDate(QStringLiteral("2025-12-31"));
        RecordingMessages rec; // every question (close this voucher? delete it?) answered Yes
        frmMDIVelmora main(s.session);
        QVERIFY(main.load());
        wireMenus(main, s.session);
        showActive(&main);

        QPointer<ChildWindow> first = openUsable(main, item, window, probe);
        QVERIFY(first);
        auto *button = first->findChild<QAbstractButton *>(putAway);
        QVERIFY(button && button->isVisible());
        button->click();
        QVERIFY(!first || !first->isVisible());
        QVERIFY(noEmptyFrame(main));
        if (unloads)
            QTRY_VERIFY(first.isNull());

        ChildWindow *again = openUsable(main, item, window, probe);
        QVERIFY(again);
        QCOMPARE(again == first.data(), !unloads);
        for (const auto &e : rec.entries)
            QVERIFY2(e.kind != Messages::Kind::Critical, qPrintable(e.text));
    }

    void accountAndReportWindows()
    {
        UserSession s(QStringLiteral("sqlite"));
        s.t.setClosingDate(QStringLiteral("2025-12-31"));
        s.t.db().exec(QStringLiteral("INSERT INTO tblPartyInfo (PartyCode, PartyName) VALUES ('12-10-000', 'AGENTS'), "
                                     "('12-10-001', 'AL NOOR TRAVEL'), ('19-10-001', 'CASH IN HAND')"));
        RecordingMessages rec;
        frmMDIVelmora main(s.session);
        QVERIFY(main.load());
        wireMenus(main, s.session);
        showActive(&main);

        main.menuItem(QStringLiteral("mnuCashReceivedVoucher"))->trigger();
        ChildWindow *voucher = main.child(QStringLiteral("frmJournalVoucher"));
        QVERIFY(voucher && voucher->isVisible());
        QCOMPARE(child<QLabel>(voucher, "lblTitle")->text(), QStringLiteral("CASH RECEIVED VOUCHER"));
        QCOMPARE(child<QComboBox>(voucher, "cmbVoucherType")->currentText(), QStringLiteral("CR"));
        main.menuItem(QStringLiteral("mnuModifyVoucher"))->trigger();
        QCOMPARE(main.child(QStringLiteral("frmJournalVoucher")), voucher);
        QVERIFY(child<QWidget>(voucher, "frOuterVoucherNo")->isVisible());

        // The voucher window's add-account button opens the account window.
        main.menuItem(QStringLiteral("mnuCashReceivedVoucher"))->trigger();
        child<QPushButton>(voucher, "cmdAddParty")->click();
        QVERIFY(main.child(QStringLiteral("frmPartyInfo")));

        // A saved cash voucher prints into a new report window of the main window.
        main.menuItem(QStringLiteral("mnuCashReceivedVoucher"))->trigger();
        QApplication::setActiveWindow(&main);
        auto *date = child<QLineEdit>(voucher, "mskDate");
        date->setFocus();
        date->selectAll();
        QTest::keyClicks(date, QStringLiteral("05032026"));
        QTest::keyClick(date, Qt::Key_Tab);
        child<QComboBox>(voucher, "cmbPartyName")->setEditText(QStringLiteral("AL NOOR TRAVEL"));
        auto *amount = child<QLineEdit>(voucher, "txtAmount");
        amount->setFocus();
        QTest::keyClicks(amount, QStringLiteral("250"));
        QTest::keyClick(amount, Qt::Key_Tab);
        QTest::mouseClick(child<QPushButton>(voucher, "cmdNew"), Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>(voucher, "cmdModifyVoucher"), Qt::LeftButton);
        QCOMPARE(s.t.db().scalar(QStringLiteral("SELECT COUNT(*) FROM tblPartyBalance")).toInt(), 2);
        QCOMPARE(reportWindows(main), 0);
        QTest::mouseClick(child<QPushButton>(voucher, "cmdPrint"), Qt::LeftButton);
        QCOMPARE(reportWindows(main), 1);

        // Every report request opens a window of its own.
        main.menuItem(QStringLiteral("mnuPChartOfAccountAccountWise"))->trigger();
        main.menuItem(QStringLiteral("mnuPChartOfAccountAccountWise"))->trigger();
        main.menuItem(QStringLiteral("mnuViewProcessAlert"))->trigger();
        QCOMPARE(reportWindows(main), 4);

        main.menuItem(QStringLiteral("mnuLedgerOfAccount"))->trigger();
        QVERIFY(main.child(QStringLiteral("frmPartySearch")));
        main.menuItem(QStringLiteral("mnuOutstandingBalance"))->trigger();
        QVERIFY(main.child(QStringLiteral("frmRecoveryReport")));
        main.menuItem(QStringLiteral("mnuPModifyPartyInfo"))->trigger();
        QVERIFY(main.child(QStringLiteral("frmModPartyInfo")));
        for (const auto &e : rec.entries)
            QVERIFY2(e.kind != Messages::Kind::Critical, qPrintable(e.text));
    }
};

QTEST_MAIN(tst_MenuWiring)
#include "tst_menuwiring.moc"
