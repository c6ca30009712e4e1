#include "reports/frmRecoveryReport.h"

#include "foundation/DateChecks.h"
#include "foundation/DateText.h"
#include "foundation/FieldServices.h"
#include "foundation/Messages.h"
#include "reports/ActionFocusCheck.h"
#include "reports/StandardReports.h"

#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmRecoveryReport::frmRecoveryReport(Session &session, QWidget *parent)
    : ChildWindow(session, QStringLiteral("frmRecoveryReport"), QStringLiteral("COMMISSION REPORT"), parent), opener_(session)
{
    setWindowTitle(QStringLiteral("COMMISSION REPORT"));
    titleLabel()->setObjectName(QStringLiteral("lblTitle"));
    setTitle(QStringLiteral("BALANCE STATEMENT"));

    auto *frame = new QFrame(body());
    frame->setObjectName(QStringLiteral("frOuter"));
    frame->setFrameShape(QFrame::StyledPanel);
    mskDateFrom_ = new QLineEdit(frame);
    mskDateFrom_->setObjectName(QStringLiteral("mskDateFrom"));
    mskDateTo_ = new QLineEdit(frame);
    mskDateTo_->setObjectName(QStringLiteral("mskDateTo"));
    for (QLineEdit *box : {mskDateFrom_, mskDateTo_})
        box->setMaximumWidth(120);
    auto *form = new QFormLayout(frame);
    form->setLabelAlignment(Qt::AlignRight);
    form->addRow(QStringLiteral("DATE FROM:"), mskDateFrom_);
    form->addRow(QStringLiteral("DATE TO:"), mskDateTo_);

    auto *buttons = new QFrame(frame);
    buttons->setObjectName(QStringLiteral("frButton"));
    cmdRecoveryReport_ = new QPushButton(QStringLiteral("STATEMENT"), buttons);
    cmdRecoveryReport_->setObjectName(QStringLiteral("cmdRecoveryReport"));
    cmdCancel_ = new QPushButton(QStringLiteral("CANCEL"), buttons);
    cmdCancel_->setObjectName(QStringLiteral("cmdCancel"));
    auto *row = new QHBoxLayout(buttons);
    row->addStretch();
    row->addWidget(cmdRecoveryReport_);
    row->addWidget(cmdCancel_);
    row->addStretch();
    form->addRow(buttons);

    auto *outer = new QVBoxLayout(body());
    outer->addStretch();
    outer->addWidget(frame, 0, Qt::AlignHCenter);
    outer->addStretch();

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
