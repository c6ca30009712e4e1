/*
 * Adds new accounts one at a time through a PartyForm: Save sends the record the form builds to
 * PartyBook::add. Two hints help while typing. LAST CODE: shows PartyBook::lastCode for the code
 * typed so far. The form lists similar existing names as the name changes or loses focus. After a
 * successful add the form is cleared and focus returns to the code box for the next account.
 */
#include "accounts/frmPartyInfo.h"

#include "accounts/PartyBook.h"
#include "accounts/PartyForm.h"
#include "foundation/FieldServices.h"
#include "foundation/Messages.h"
#include "foundation/Session.h"
#include "foundation/widgets/Controls.h"
#include "foundation/widgets/ShowVerdict.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

frmPartyInfo::frmPartyInfo(Session &session, QWidget *parent)
    : ChildWindow(session, QStringLiteral("frmPartyInfo"), QStringLiteral("PARTY INFO"), parent)
{
    titleLabel()->setObjectName(QStringLiteral("lblParty"));
    setTitle(QStringLiteral("PARTY INFO"));
    txtLastCode_ = Controls::lineEdit(body(), "txtLastCode", true);
    txtLastCode_->setMaximumWidth(120);
    form_ = new PartyForm(fields(), {QStringLiteral("cmdPartySave"), QStringLiteral("&SAVE"), QStringLiteral("DESCRIPTION:"), 2750},
                          {{QStringLiteral("LAST CODE:"), txtLastCode_}}, body());
    auto *outer = new QVBoxLayout(body());
    outer->addWidget(form_);
    fields().text(txtLastCode_, KeyFilter::None);

    form_->code()->installEventFilter(this);
    form_->name()->installEventFilter(this);
    // Similar names are looked up on every change of the name, and also when the name box loses
    // focus (see eventFilter).
    connect(form_->name(), &QLineEdit::textChanged, this, &frmPartyInfo::showSimilarNames);
    connect(form_->saveButton(), &QPushButton::clicked, this, &frmPartyInfo::save);
    connect(form_->cancelButton(), &QPushButton::clicked, this, &ChildWindow::hideWindow);
}

bool frmPartyInfo::eventFilter(QObject *watched, QEvent *event)
{
    // The hint is read with the code as it stands when the key arrives, before the key is applied.
    if (watched == form_->code() && (event->type() == QEvent::KeyPress || event->type() == QEvent::FocusOut))
        showLastCode();
    if (watched == form_->name() && event->type() == QEvent::FocusOut)
        showSimilarNames();
    return ChildWindow::eventFilter(watched, event);
}

void frmPartyInfo::showLastCode()
{
    guard(QStringLiteral("Reading the last code"), [&] {
        // An empty answer leaves the previous hint in place instead of blanking LAST CODE:.
        const QString code = PartyBook(db()).lastCode(form_->code()->displayText());
        if (!code.isEmpty())
            txtLastCode_->setText(code);
    });
}

void frmPartyInfo::showSimilarNames()
{
    guard(QStringLiteral("Reading similar names"), [&] { form_->showSimilar(PartyBook(db()).similarNames(form_->name()->text())); });
}

void frmPartyInfo::save()
{
    Verdict verdict;
    if (!guard(QStringLiteral("Saving the account"), [&] { verdict = PartyBook(db()).add(form_->record(), session().currentUserName); })
        || !showVerdict(this, verdict))
        return;
    messages().information(this, QStringLiteral("Party Info. has added successfully"));
    // clear() would otherwise emit textChanged and run the similar-name search on an empty name.
    // The blocker lasts until save returns.
    const QSignalBlocker keepGrid(form_->name()); // the grid keeps the names it showed
    form_->clear();
    form_->code()->setFocus();
}
