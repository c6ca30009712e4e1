// The menu reaches the account and report windows: each child window is made once and put into the
// menu's mode, report windows are new for every request, and the voucher window's print button prints
// through the report engine into a report window of the main window.
#include "WindowTestSupport.h"
#include "app/MenuWiring.h"
#include "foundation/ChildWindow.h"
#include "foundation/DateText.h"
#include "foundation/Messages.h"
#include "reports/frmViewReport.h"
#include "shell/frmMDIVelmora.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

class tst_MenuWiring : public QObject
{
    Q_OBJECT

    static int reportWindows(const frmMDIVelmora &main)
    {
        return int(main.findChildren<frmViewReport *>().size());
    }

private slots:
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
