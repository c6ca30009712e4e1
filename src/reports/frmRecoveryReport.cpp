/*
 * Collects a from-date and a to-date and opens an outstanding balance statement for that period
 * through the window's ReportOpener. The constructor lays out two masked date boxes and two
 * buttons on a FormPanel. The STATEMENT button is routed through an ActionFocusCheck that is given
 * checkDates as its check, and the report is only built when clickAllowed returns true. checkDates
 * stops at the first date that fails. showStatement keeps the button disabled only while the open
 * call runs.
 */
#include "reports/frmRecoveryReport.h"

#include "foundation/DateChecks.h"
#include "foundation/DateText.h"
#include "foundation/FieldServices.h"
#include "foundation/Messages.h"
#include "foundation/widgets/ActionFocusCheck.h"
#include "foundation/widgets/Controls.h"
#include "foundation/widgets/FormPanel.h"
#include "foundation/widgets/ShowVerdict.h"
#include "reports/StandardReports.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

frmRecoveryReport::frmRecoveryReport(Session &session, QWidget *parent)
    : ChildWindow(session, QStringLiteral("frmRecoveryReport"), QStringLiteral("COMMISSION REPORT"), parent), opener_(session)
{
    setWindowTitle(QStringLiteral("COMMISSION REPORT"));
    titleLabel()->setObjectName(QStringLiteral("lblTitle"));
    setTitle(QStringLiteral("BALANCE STATEMENT"));

    auto *panel = new FormPanel("frOuter", "frButton", body());
    panel->centreIn(body(), 560);
    mskDateFrom_ = Controls::lineEdit(panel, "mskDateFrom");
    mskDateTo_ = Controls::lineEdit(panel, "mskDateTo");
    mskDateFrom_->setMaximumWidth(120);
    mskDateTo_->setMaximumWidth(120);
    panel->addRow(QStringLiteral("DATE FROM:"), mskDateFrom_);
    panel->addRow(QStringLiteral("DATE TO:"), mskDateTo_);
    cmdRecoveryReport_ = panel->addButton("cmdRecoveryReport", QStringLiteral("STATEMENT"));
    cmdCancel_ = panel->addButton("cmdCancel", QStringLiteral("CANCEL"));

    fields().dateMask(mskDateFrom_);
    fields().dateMask(mskDateTo_);
    setTabOrder(mskDateFrom_, mskDateTo_);
    setTabOrder(mskDateTo_, cmdRecoveryReport_);
    setTabOrder(cmdRecoveryReport_, cmdCancel_);

    // checkDates is handed over as the check, and the clicked handler below only calls
    // showStatement when clickAllowed returns true.
    focusCheck_ = new ActionFocusCheck(cmdRecoveryReport_, [this] { return checkDates(); });
    connect(cmdRecoveryReport_, &QPushButton::clicked, this, [this] {
        if (focusCheck_->clickAllowed())
            showStatement();
    });
    connect(cmdCancel_, &QPushButton::clicked, this, &ChildWindow::unload);
}

bool frmRecoveryReport::checkDates()
{
    // The boxes are judged in order, from-date first. The first failing verdict is shown to the
    // user and ends the check, so the to-date is not judged while the from-date is wrong.
    for (QLineEdit *box : {mskDateFrom_, mskDateTo_})
        if (!showVerdict(this, CheckDate(box->displayText(), box->objectName())))
            return false;
    return true;
}

void frmRecoveryReport::showStatement()
{
    // The button is disabled while opener_.open runs and enabled again once it returns.
    cmdRecoveryReport_->setEnabled(false);
    // Both boxes hold day/month/year display text, which DateText::fromDmy turns into dates for
    // the report.
    opener_.open(StandardReports::outstandingBalance(DateText::fromDmy(mskDateFrom_->displayText()), DateText::fromDmy(mskDateTo_->displayText())), this);
    cmdRecoveryReport_->setEnabled(true);
}
