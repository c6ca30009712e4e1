#include "users/frmUser.h"

#include "foundation/FieldServices.h"
#include "foundation/Messages.h"
#include "foundation/Session.h"
#include "users/TitledFrame.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

QLineEdit *box(QWidget *parent, const QString &name)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setMinimumWidth(220);
    return edit;
}

} // namespace

frmUser::frmUser(Session &session, QWidget *parent)
    : ChildWindow(session, QStringLiteral("frmUser"), QStringLiteral("USER ACCOUNTS"), parent)
{
    // Each frame carries its own title banner.
    titleLabel()->hide();
    auto *column = new QVBoxLayout(body());
    column->setContentsMargins(120, 24, 120, 24);

    auto *newUser = new TitledFrame(QStringLiteral("FrameNewUser"), QStringLiteral("lblNewUser"), QStringLiteral("NEW USER"), body());
    FrameNewUser_ = newUser;
    lblNewUser_ = newUser->title();
    txtNewUser_ = box(newUser, QStringLiteral("txtNewUser"));
    txtPassword_ = box(newUser, QStringLiteral("txtPassword"));
    newUser->addRow(QStringLiteral("USER NAME:"), txtNewUser_, QStringLiteral("lblUserName"));
    lblPassword_ = newUser->addRow(QStringLiteral("PASSWORD:"), txtPassword_, QStringLiteral("lblPassword"));
    auto *types = new QWidget(newUser);
    auto *typeRow = new QHBoxLayout(types);
    typeRow->setContentsMargins(0, 4, 0, 0);
    optAdministrator_ = new QRadioButton(QStringLiteral("ADMINISTRATOR"), types);
    optAdministrator_->setObjectName(QStringLiteral("optAdministrator"));
    optCommonUser_ = new QRadioButton(QStringLiteral("COMMON USER"), types);
    optCommonUser_->setObjectName(QStringLiteral("optCommonUser"));
    typeRow->addWidget(optAdministrator_);
    typeRow->addWidget(optCommonUser_);
    typeRow->addStretch(1);
    newUser->addRow(QString(), types);
    newUser->buttonFrame()->setObjectName(QStringLiteral("frButton"));
    cmdNewUser_ = newUser->addButton(QStringLiteral("cmdNewUser"), QStringLiteral("&CREATE"));
    cmdUpdateUser_ = newUser->addButton(QStringLiteral("cmdUpdateUser"), QStringLiteral("&UPDATE"));
    cmdCancel1_ = newUser->addButton(QStringLiteral("cmdCancel1"), QStringLiteral("&CANCEL"));

    auto *change = new TitledFrame(QStringLiteral("FrameChangePassword"), QStringLiteral("lblChangePassword"),
                                   QStringLiteral("PASSWORD"), body());
    FrameChangePassword_ = change;
    txtUserName_ = box(change, QStringLiteral("txtUserName"));
    txtOldPassword_ = box(change, QStringLiteral("txtOldPassword"));
    txtNewPassword_ = box(change, QStringLiteral("txtNewPassword"));
    txtConfirmPassword_ = box(change, QStringLiteral("txtConfirmPassword"));
    change->addRow(QStringLiteral("USER NAME:"), txtUserName_);
    lblOldPassword_ = change->addRow(QStringLiteral("OLD PASSWORD:"), txtOldPassword_, QStringLiteral("lblOldPassword"));
    change->addRow(QStringLiteral("NEW PASSWORD:"), txtNewPassword_);
    change->addRow(QStringLiteral("CONFIRM PASSWORD:"), txtConfirmPassword_);
    change->buttonFrame()->setObjectName(QStringLiteral("frButton1"));
    cmdChangePassword_ = change->addButton(QStringLiteral("cmdChangePassword"), QStringLiteral("C&HANGE"));
    cmdCancel_ = change->addButton(QStringLiteral("cmdCancel"), QStringLiteral("&CANCEL"));

    column->addStretch(1);
    column->addWidget(FrameNewUser_);
    column->addWidget(FrameChangePassword_);
    column->addStretch(1);

    fields().text(txtNewUser_, KeyFilter::Letter);
    fields().text(txtUserName_, KeyFilter::Letter);
    // Passwords take any character and are shown as "*".
    for (QLineEdit *password : {txtPassword_, txtOldPassword_, txtNewPassword_, txtConfirmPassword_})
        fields().password(password);
    fields().option(optAdministrator_);
    fields().option(optCommonUser_);

    connect(cmdNewUser_, &QPushButton::clicked, this, &frmUser::createUser);
    connect(cmdUpdateUser_, &QPushButton::clicked, this, &frmUser::updateUser);
    connect(cmdChangePassword_, &QPushButton::clicked, this, &frmUser::changePassword);
    connect(cmdCancel_, &QPushButton::clicked, this, &ChildWindow::hideWindow);
    connect(cmdCancel1_, &QPushButton::clicked, this, &ChildWindow::hideWindow);
    setMode(Mode::NewUser);
}

void frmUser::setMode(Mode mode)
{
    const bool changePassword = mode == Mode::ChangePassword;
    FrameChangePassword_->setVisible(changePassword);
    FrameNewUser_->setVisible(!changePassword);
    if (changePassword) {
        setWindowTitle(QStringLiteral("CHANGE PASSWORD"));
        // An administrator changes any password without the old one; a common user only his own, with it.
        if (session().isAdministrator() || session().isCommonUser()) {
            lblOldPassword_->setEnabled(session().isCommonUser());
            txtOldPassword_->setEnabled(session().isCommonUser());
        }
        txtUserName_->setFocus();
        return;
    }
    const bool update = mode == Mode::UpdateUser;
    cmdNewUser_->setVisible(!update);
    cmdUpdateUser_->setVisible(update);
    const QString title = update ? QStringLiteral("UPDATE USER") : QStringLiteral("NEW USER");
    lblNewUser_->setText(title);
    setWindowTitle(title);
    lblPassword_->setEnabled(!update);
    txtPassword_->setEnabled(!update);
    txtNewUser_->setFocus();
}

QString frmUser::chosenType() const
{
    if (optAdministrator_->isChecked())
        return QString::fromLatin1(UserAccounts::Administrator);
    if (optCommonUser_->isChecked())
        return QString::fromLatin1(UserAccounts::CommonUser);
    return {};
}

void frmUser::refuse(UserAccounts::Outcome outcome, QLineEdit *focus)
{
    messages().critical(this, UserAccounts::refusalText(outcome));
    focus->setFocus();
}

void frmUser::createUser()
{
    guard(QStringLiteral("Creating the user"), [&] {
        using O = UserAccounts::Outcome;
        const O outcome = UserAccounts(db()).createUser(session().currentUserName, txtNewUser_->text(),
                                                         txtPassword_->text(), chosenType());
        if (outcome == O::Done)
            messages().information(this, QStringLiteral("Congradulation, new user has created"));
        else
            refuse(outcome, outcome == O::PasswordMissing ? txtPassword_ : txtNewUser_);
    });
}

void frmUser::updateUser()
{
    guard(QStringLiteral("Updating the user"), [&] {
        using O = UserAccounts::Outcome;
        const QString name = txtNewUser_->text().trimmed();
        const O outcome = UserAccounts(db()).updateUserType(session().identifiedUserName, name, chosenType());
        if (outcome != O::Done) {
            txtNewUser_->clear();
            return refuse(outcome, txtNewUser_);
        }
        messages().information(this, QStringLiteral("User has updated successfully"));
        session().rightsUserName = name;
        txtNewUser_->clear();
        emit rightsWindowRequested();
    });
}

void frmUser::changePassword()
{
    guard(QStringLiteral("Changing the password"), [&] {
        using O = UserAccounts::Outcome;
        const O outcome = UserAccounts(db()).changePassword(session().currentUserName, session().currentUserType,
                                                            txtUserName_->text(), txtOldPassword_->text(),
                                                            txtNewPassword_->text(), txtConfirmPassword_->text());
        switch (outcome) {
        case O::Done:
            messages().information(this, QStringLiteral("Password has changed successfully"));
            for (QLineEdit *b : {txtUserName_, txtOldPassword_, txtNewPassword_, txtConfirmPassword_})
                b->clear();
            return;
        case O::NotAllowed:
            return;
        case O::PasswordsDiffer:
            txtNewPassword_->clear();
            txtConfirmPassword_->clear();
            return refuse(outcome, txtNewPassword_);
        case O::WrongUser:
        case O::WrongOldPassword:
            txtUserName_->clear();
            txtOldPassword_->clear();
            return refuse(outcome, outcome == O::WrongUser ? txtUserName_ : txtOldPassword_);
        default:
            return refuse(outcome, txtUserName_);
        }
    });
}
