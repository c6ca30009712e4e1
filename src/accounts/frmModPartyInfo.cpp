/*
 * Lets the user pick an existing account, by name in OLD PARTY NAME: or by code in OLD PARTY
 * CODE:, loads it into a shared PartyForm, and saves the edited record through PartyBook::modify.
 * Leaving either old-account box runs loadAccount. loadAccount fills the form and remembers the
 * loaded code and name in oldPartyCode_ and oldPartyName_. save passes those two values to modify,
 * so an account has to be loaded before a save can change it. The name list is read again when the
 * window is shown or activated, and after a successful save.
 */
#include "accounts/frmModPartyInfo.h"

#include "accounts/PartyBook.h"
#include "accounts/PartyForm.h"
#include "foundation/FieldServices.h"
#include "foundation/Lookups.h"
#include "foundation/Messages.h"
#include "foundation/Session.h"
#include "foundation/widgets/Controls.h"
#include "foundation/widgets/ShowVerdict.h"

#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmModPartyInfo::frmModPartyInfo(Session &session, QWidget *parent)
    : ChildWindow(session, QStringLiteral("frmModPartyInfo"), QStringLiteral("MODIFY PARTY INFORMATION"), parent)
{
    titleLabel()->setObjectName(QStringLiteral("lblParty"));
    setTitle(QStringLiteral("MODIFY PARTY"));
    cmbPartyName_ = Controls::comboBox(body(), "cmbPartyName", true);
    mskOldPartyCode_ = Controls::lineEdit(body(), "mskOldPartyCode");
    mskOldPartyCode_->setMaximumWidth(120);
    // The two old-account boxes go to the form as extra labelled rows, so they sit inside the
    // form's layout ahead of its own fields.
    form_ = new PartyForm(fields(), {QStringLiteral("cmdPartyModify"), QStringLiteral("&MODIFY"), QStringLiteral("DESCREPTION:"), 2800},
                          {{QStringLiteral("OLD PARTY NAME:"), cmbPartyName_}, {QStringLiteral("OLD PARTY CODE:"), mskOldPartyCode_}}, body());
    auto *outer = new QVBoxLayout(body());
    outer->addWidget(form_);
    fields().combo(cmbPartyName_);
    fields().codeMask(mskOldPartyCode_);
    // Tab runs from the old name to the old code and then into the form's code box, so leaving the
    // code box by Tab looks up the account before a new code is typed.
    setTabOrder(cmbPartyName_, mskOldPartyCode_);
    setTabOrder(mskOldPartyCode_, form_->code());

    // The filter reacts to focus leaving these three boxes (see eventFilter). The button signals
    // below route Save and Cancel.
    cmbPartyName_->installEventFilter(this);
    mskOldPartyCode_->installEventFilter(this);
    form_->name()->installEventFilter(this);
    connect(form_->saveButton(), &QPushButton::clicked, this, &frmModPartyInfo::save);
    connect(form_->cancelButton(), &QPushButton::clicked, this, &ChildWindow::hideWindow);
    // The list is filled once here; event() fills it again whenever the window is shown or
    // activated.
    refreshPartyList();
}

bool frmModPartyInfo::event(QEvent *event)
{
    // Refreshing on every activation brings in accounts added in other windows while this one
    // stayed open. refreshPartyList keeps the text already typed.
    if (event->type() == QEvent::WindowActivate || event->type() == QEvent::Show)
        refreshPartyList();
    return ChildWindow::event(event);
}

bool frmModPartyInfo::eventFilter(QObject *watched, QEvent *event)
{
    // Focus lost to the combo's own drop-down popup is ignored, so opening the list does not load
    // a half-typed name.
    if (event->type() == QEvent::FocusOut && static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason) {
        if (watched == cmbPartyName_) {
            loadAccount();
        } else if (watched == mskOldPartyCode_) {
            // The name box follows the typed code, and loadAccount then reads the account by that
            // name, so the code and name boxes show the same account.
            guard(QStringLiteral("Finding the account"), [&] {
                cmbPartyName_->setEditText(PartyNameOfCode(db(), mskOldPartyCode_->displayText()));
                loadAccount();
            });
        } else if (watched == form_->name()) {
            showSimilarNames();
        }
    }
    // Events are never consumed here; the base class still sees every one.
    return ChildWindow::eventFilter(watched, event);
}

void frmModPartyInfo::refreshPartyList()
{
    guard(QStringLiteral("Reading the accounts"), [&] {
        const QString typed = cmbPartyName_->currentText();
        // clear() drops the edit text, so it is saved first and put back, which keeps a half-typed
        // name across a refresh.
        cmbPartyName_->clear();
        cmbPartyName_->addItems(PartyNames(db()));
        cmbPartyName_->setEditText(typed);
    });
}

void frmModPartyInfo::loadAccount()
{
    guard(QStringLiteral("Reading the account"), [&] {
        const std::optional<PartyRecord> party = PartyBook(db()).partyNamed(cmbPartyName_->currentText());
        // When no account has that name, the code box and the form are emptied, but oldPartyCode_
        // and oldPartyName_ keep the account loaded before.
        if (!party) {
            mskOldPartyCode_->clear();
            form_->clear();
            return;
        }
        mskOldPartyCode_->setText(party->code);
        // These are recorded only on a successful load; save uses them to name the account being
        // changed.
        oldPartyCode_ = party->code;
        oldPartyName_ = cmbPartyName_->currentText();
        form_->setRecord(*party);
    });
}

void frmModPartyInfo::showSimilarNames()
{
    guard(QStringLiteral("Reading similar names"), [&] { form_->showSimilar(PartyBook(db()).similarNames(form_->name()->text())); });
}

void frmModPartyInfo::save()
{
    const PartyRecord party = form_->record();
    // Nothing chosen in "OLD PARTY NAME:" means nothing to change, whatever was loaded before.
    const QString oldName = cmbPartyName_->currentText().isEmpty() ? QString() : oldPartyName_;
    Verdict verdict;
    PartyBook book(db());
    // The method stops when the call inside guard fails or when showVerdict reports a refusal.
    // Only a passed verdict reaches the message and the list refresh.
    if (!guard(QStringLiteral("Saving the account"), [&] { verdict = book.modify(oldPartyCode_, oldName, party, session().currentUserName); })
        || !showVerdict(this, verdict))
        return;
    messages().information(this, QStringLiteral("The modification process of party info. has completed"));
    // The list is read through the same PartyBook used for the save, so the changed account
    // appears under its new name. The edit text is blanked only when some names exist.
    guard(QStringLiteral("Reading the accounts"), [&] {
        const QStringList names = book.allNames();
        cmbPartyName_->clear();
        cmbPartyName_->addItems(names);
        if (!names.isEmpty())
            cmbPartyName_->setEditText(QString());
    });
    cmbPartyName_->setFocus();
}
