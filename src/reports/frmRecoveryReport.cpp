#include "reports/frmRecoveryReport.h"

#include "foundation/DateChecks.h"
#include "foundation/DateText.h"
#include "foundation/FieldServices.h"
#include "foundation/Messages.h"
#include "reports/ActionFocusCheck.h"
#include "reports/SelectionPanel.h"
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

    auto *panel = new SelectionPanel(body(), QStringLiteral("frOuter"), QStringLiteral("frButton"));
    mskDateFrom_ = new QLineEdit(panel);
    mskDateFrom_->setObjectName(QStringLiteral("mskDateFrom"));
    mskDateTo_ = new QLineEdit(panel);
    mskDateTo_->setObjectName(QStringLiteral("mskDateTo"));
    panel->addField(QStringLiteral("DATE FROM:"), mskDateFrom_);
    panel->addField(QStringLiteral("DATE TO:"), mskDateTo_);
    cmdRecoveryReport_ = panel->addButton(QStringLiteral("cmdRecoveryReport"), QStringLiteral("STATEMENT"));
    cmdCancel_ = panel->addButton(QStringLiteral("cmdCancel"), QStringLiteral("CANCEL"));

    fields().dateMask(mskDateFrom_);
    fields().dateMask(mskDateTo_);
    setTabOrder(mskDateFrom_, mskDateTo_);
    setTabOrder(mskDateTo_, cmdRecoveryReport_);
    setTabOrder(cmdRecoveryReport_, cmdCancel_);

    focusCheck_ = new ActionFocusCheck(cmdRecoveryReport_, [this] { return checkDates(); });
    connect(cmdRecoveryReport_, &QPushButton::clicked, this, [this] {
        if (focusCheck_->clickAllowed())
            showStatement();
    });
    connect(cmdCancel_, &QPushButton::clicked, this, &ChildWindow::unload);
}

bool frmRecoveryReport::checkDates()
{
    for (QLineEdit *box : {mskDateFrom_, mskDateTo_}) {
        const DateVerdict verdict = CheckDate(box->displayText());
        if (!verdict) {
            messages().critical(this, verdict.message);
            box->setFocus();
            return false;
        }
    }
    return true;
}

void frmRecoveryReport::showStatement()
{
    cmdRecoveryReport_->setEnabled(false);
    opener_.open(StandardReports::outstandingBalance(DateText::fromDmy(mskDateFrom_->displayText()), DateText::fromDmy(mskDateTo_->displayText())), this);
    cmdRecoveryReport_->setEnabled(true);
}
