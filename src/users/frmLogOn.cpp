/*
 * Builds the fixed-size modal log-on dialog and runs its check. checkLogOn puts the trimmed name
 * into the session and asks UserStore::logOn. If the check passes, it stores the user type,
 * accepts the dialog and emits loggedOn; if it fails, it shows a single message and empties both
 * boxes. Escape and the close button go through reject, which emits exitRequested and does not
 * close the dialog as refused.
 */
#include "users/frmLogOn.h"

#include "foundation/FieldServices.h"
#include "foundation/Messages.h"
#include "foundation/Session.h"
#include "foundation/widgets/Controls.h"
#include "users/UserStore.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmLogOn::frmLogOn(Session &session, QWidget *parent)
    : QDialog(parent), session_(session), fields_(new FieldServices(session, this))
{
    setObjectName(QStringLiteral("frmLogOn"));
    setWindowTitle(QStringLiteral("LOG ON"));
    setModal(true);
    setFixedSize(420, 250);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 14);
    column->setSpacing(14);
    column->addWidget(Controls::titleLabel(this, "lblTitle", QStringLiteral("USER LOG ON")));

    auto *form = new QFormLayout;
    form->setContentsMargins(30, 0, 30, 0);
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    form->setHorizontalSpacing(14);
    form->setVerticalSpacing(10);
    txtUserName_ = new QLineEdit(this);
    txtUserName_->setObjectName(QStringLiteral("txtUserName"));
    txtPassword_ = new QLineEdit(this);
    txtPassword_->setObjectName(QStringLiteral("txtPassword"));
    // Ticking PRIVACY masks the user name as well; setPrivacy applies it.
    chkPrivacy_ = new QCheckBox(QStringLiteral("PRIVACY"), this);
    chkPrivacy_->setObjectName(QStringLiteral("chkPrivacy"));
    form->addRow(QStringLiteral("USER NAME:"), txtUserName_);
    form->addRow(QStringLiteral("PASSWORD:"), txtPassword_);
    form->addRow(QString(), chkPrivacy_);
    column->addLayout(form);
    column->addStretch(1);

    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(30, 0, 30, 0);
    cmdLogOn_ = new QPushButton(QStringLiteral("&LOG ON"), this);
    cmdLogOn_->setObjectName(QStringLiteral("cmdLogOn"));
    cmdExit_ = new QPushButton(QStringLiteral("E&XIT"), this);
    cmdExit_->setObjectName(QStringLiteral("cmdExit"));
    buttons->addStretch(1);
    for (QPushButton *b : {cmdLogOn_, cmdExit_}) {
        // Enter in the user name box must not press a button: only Enter in the password box logs on.
        b->setAutoDefault(false);
        b->setMinimumWidth(100);
        buttons->addWidget(b);
    }
    buttons->addStretch(1);
    column->addLayout(buttons);

    fields_->text(txtUserName_, KeyFilter::UpperCase);
    fields_->password(txtPassword_);
    fields_->button(cmdLogOn_);
    // Puts the name box into its unticked state before any toggle: plain echo at 8 points.
    setPrivacy(false);

    connect(txtPassword_, &QLineEdit::returnPressed, this, &frmLogOn::checkLogOn);
    connect(cmdLogOn_, &QPushButton::clicked, this, &frmLogOn::checkLogOn);
    connect(cmdExit_, &QPushButton::clicked, this, &frmLogOn::exitRequested);
    connect(chkPrivacy_, &QCheckBox::toggled, this, &frmLogOn::setPrivacy);
    txtUserName_->setFocus();
}

void frmLogOn::setPrivacy(bool on)
{
    txtUserName_->setEchoMode(on ? QLineEdit::Password : QLineEdit::Normal);
    QFont f = txtUserName_->font();
    // Masked text is shown at 10 points, plain text at 8.
    f.setPointSize(on ? 10 : 8);
    txtUserName_->setFont(f);
}

void frmLogOn::checkLogOn()
{
    // The trimmed name is what logOn checks and what stays in the session.
    session_.currentUserName = txtUserName_->text().trimmed();
    std::optional<QString> type;
    const bool ran = Messages::instance().guard(this, QStringLiteral("Logging on"), [&] {
        type = UserStore(session_.db()).logOn(session_.currentUserName, txtPassword_->text());
    });
    // When guard reports false, the attempt ends here without the invalid-password message and
    // without emptying the boxes.
    if (!ran)
        return;
    // An unknown user, a null stored password and a wrong password all end in this same message.
    if (!type) {
        Messages::instance().critical(this, QStringLiteral("Invalid user name or password"));
        txtUserName_->clear();
        txtPassword_->clear();
        txtUserName_->setFocus();
        return;
    }
    session_.currentUserType = *type;
    // accept() hides the dialog before loggedOn is emitted, so the main window appears with the
    // log-on already gone.
    accept();
    emit loggedOn();
}

// QDialog::reject is not called, so the dialog is not hidden here; ending the program is left to
// the handler of exitRequested.
void frmLogOn::reject()
{
    // Escape or the window's close button leave the program as the exit button does.
    emit exitRequested();
}
