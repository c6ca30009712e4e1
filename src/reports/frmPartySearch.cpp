/*
 * Provides a window that collects a party and a date range and opens the ledger report for them.
 * The party name box and the code box keep each other in step whenever either loses focus. A click
 * on LEDGER goes ahead only after both dates pass their checks. The party code is then checked
 * against the party book, and the report is opened through opener_ with the party's code and name
 * as selection values.
 */
#include "reports/frmPartySearch.h"

#include "accounts/PartyBook.h"
#include "foundation/DateChecks.h"
#include "foundation/DateText.h"
#include "foundation/FieldServices.h"
#include "foundation/Lookups.h"
#include "foundation/Messages.h"
#include "foundation/Session.h"
#include "foundation/widgets/ActionFocusCheck.h"
#include "foundation/widgets/Controls.h"
#include "foundation/widgets/FormPanel.h"
#include "foundation/widgets/ShowVerdict.h"
#include "reports/ReportCatalogue.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

frmPartySearch::frmPartySearch(Session &session, QWidget *parent)
    : ChildWindow(session, QStringLiteral("frmPartySearch"), QStringLiteral("LEDGER OF ACCOUNT"), parent), opener_(session)
{
    setWindowTitle(QStringLiteral("PARTY BALANCE"));
    titleLabel()->setObjectName(QStringLiteral("lblTitle1"));
    setTitle(QStringLiteral("LEDGER OF ACCOUNT"));

    auto *panel = new FormPanel("frOuterParty1", "frButton1", body());
    panel->centreIn(body(), 560);
    optStandardLedger_ = new QRadioButton(QStringLiteral("STANDARD LEDGER"), panel);
    optStandardLedger_->setObjectName(QStringLiteral("optStandardLedger"));
    optStandardLedger_->setChecked(true);
    cmbPartyName1_ = Controls::comboBox(panel, "cmbPartyName1", true);
    mskPartyCode1_ = Controls::lineEdit(panel, "mskPartyCode1");
    mskDateFrom1_ = Controls::lineEdit(panel, "mskDateFrom1");
    mskDateTo1_ = Controls::lineEdit(panel, "mskDateTo1");
    for (QLineEdit *box : {mskPartyCode1_, mskDateFrom1_, mskDateTo1_})
        box->setMaximumWidth(120);
    panel->addRow(QString(), optStandardLedger_);
    panel->addRow(QStringLiteral("PARTY NAME:"), cmbPartyName1_);
    panel->addRow(QStringLiteral("PARTY CODE:"), mskPartyCode1_);
    panel->addRow(QStringLiteral("DATE FROM:"), mskDateFrom1_);
    panel->addRow(QStringLiteral("DATE TO:"), mskDateTo1_);
    cmdLedgerOfAccount_ = panel->addButton("cmdLedgerOfAccount", QStringLiteral("LEDGER"));
    cmdCancel1_ = panel->addButton("cmdCancel1", QStringLiteral("CANCEL"));

    fields().option(optStandardLedger_);
    fields().combo(cmbPartyName1_);
    fields().codeMask(mskPartyCode1_);
    fields().dateMask(mskDateFrom1_);
    fields().dateMask(mskDateTo1_);
    setTabOrder(optStandardLedger_, cmbPartyName1_);
    setTabOrder(cmbPartyName1_, mskPartyCode1_);
    setTabOrder(mskPartyCode1_, mskDateFrom1_);
    setTabOrder(mskDateFrom1_, mskDateTo1_);
    setTabOrder(mskDateTo1_, cmdLedgerOfAccount_);
    setTabOrder(cmdLedgerOfAccount_, cmdCancel1_);
    // These filters let eventFilter fill one box from the other when focus leaves it.
    cmbPartyName1_->installEventFilter(this);
    mskPartyCode1_->installEventFilter(this);

    // The range defaults to running from the session's open date to today.
    mskDateFrom1_->setText(DateText::toDmy(session.openDate));
    mskDateTo1_->setText(DateText::toDmy(QDate::currentDate()));
    guard(QStringLiteral("Reading the accounts"), [this] { fillPartyNames(); });

    // The date check is tied to the button, and a click only shows the ledger when focusCheck_
    // allows it.
    focusCheck_ = new ActionFocusCheck(cmdLedgerOfAccount_, [this] { return checkDates(); });
    connect(cmdLedgerOfAccount_, &QPushButton::clicked, this, [this] {
        if (focusCheck_->clickAllowed())
            showLedger();
    });
    connect(cmdCancel1_, &QPushButton::clicked, this, &ChildWindow::unload);
}

void frmPartySearch::fillPartyNames()
{
    cmbPartyName1_->clear();
    cmbPartyName1_->addItems(PartyNames(db()));
    if (cmbPartyName1_->count() > 0)
        cmbPartyName1_->setEditText(QString());
}

bool frmPartySearch::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut) {
        if (watched == cmbPartyName1_)
            guard(QStringLiteral("Looking up the account"), [this] {
                const QString code = PartyCodeOfName(db(), cmbPartyName1_->currentText());
                mskPartyCode1_->setText(code.isEmpty() ? QString() : code);
            });
        else if (watched == mskPartyCode1_)
            guard(QStringLiteral("Looking up the account"), [this] {
                cmbPartyName1_->setEditText(PartyNameOfCode(db(), mskPartyCode1_->displayText()));
            });
    }
    // The event is always passed on, so the focus change itself goes ahead normally.
    return ChildWindow::eventFilter(watched, event);
}

bool frmPartySearch::checkDates()
{
    for (QLineEdit *box : {mskDateFrom1_, mskDateTo1_})
        if (!showVerdict(this, CheckEntryDate(box->displayText(), session().openDate, box->objectName())))
            return false;
    return true;
}

void frmPartySearch::showLedger()
{
    const QString code = mskPartyCode1_->displayText();
    Verdict verdict;
    // The window stops here if the lookup fails inside guard, or if the verdict it gives is not
    // accepted.
    if (!guard(QStringLiteral("Looking up the account"),
               [&] { verdict = PartyBook(db()).checkCode(code, mskPartyCode1_->objectName(), true); })
        || !showVerdict(this, verdict))
        return;
    const QDate from = DateText::fromDmy(mskDateFrom1_->displayText());
    const QDate to = DateText::fromDmy(mskDateTo1_->displayText());
    // The button stays disabled for as long as open() runs.
    cmdLedgerOfAccount_->setEnabled(false);
    ReportSelection ledger{from, to, {}};
    ledger.values.insert(QStringLiteral("PartyCode"), code);
    ledger.values.insert(QStringLiteral("PartyName"), cmbPartyName1_->currentText());
    // The request is identified by this window's name and the option's object name,
    // "optStandardLedger".
    opener_.open(ReportCatalogue::request(objectName(), optStandardLedger_->objectName(), ledger), this);
    cmdLedgerOfAccount_->setEnabled(true);
    cmbPartyName1_->setFocus();
}
