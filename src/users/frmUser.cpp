/*
 * Builds the user window from two frames, one for creating a user or changing a user's type and
 * one for changing a password, and shows one frame per mode. Each button handler passes the boxes
 * to a fresh UserAccounts and hands the verdict to showVerdict, whose result decides whether a
 * confirmation message follows. updateUser acts for the administrator the identification prompt
 * recorded in the session. After a change of type it records the user as RightsUserName and asks
 * for the rights window.
 */
#include "users/frmUser.h"

#include "foundation/FieldServices.h"
#include "foundation/Messages.h"
#include "foundation/Session.h"
#include "foundation/widgets/Controls.h"
#include "foundation/widgets/FormPanel.h"
#include "foundation/widgets/ShowVerdict.h"
#include "users/UserAccounts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

QLineEdit *box(QWidget *parent, QAnyStringView name)
{
    QLineEdit *edit = Controls::lineEdit(parent, name);
    // Every text box in both frames gets the same minimum width of 220.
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

    auto *newUser = new FormPanel("FrameNewUser", "frButton", body());
    FrameNewUser_ = newUser;
    lblNewUser_ = newUser->setTitle("lblNewUser", QStringLiteral("NEW USER"));
    txtNewUser_ = box(newUser, "txtNewUser");
    txtPassword_ = box(newUser, "txtPassword");
    newUser->addRow(QStringLiteral("USER NAME:"), txtNewUser_, "lblUserName");
    // The label is kept so that setMode can disable it together with its box in UPDATE USER mode.
    lblPassword_ = newUser->addRow(QStringLiteral("PASSWORD:"), txtPassword_, "lblPassword");
    auto *types = new QWidget(newUser);
    auto *typeRow = new QHBoxLayout(types);
    typeRow->setContentsMargins(0, 4, 0, 0);
    // Both radio buttons share the parent `types`, so Qt's auto-exclusivity lets only one be
    // checked. Neither starts checked, so chosenType returns an empty text until the user picks
    // one.
    optAdministrator_ = new QRadioButton(QStringLiteral("ADMINISTRATOR"), types);
    optAdministrator_->setObjectName(QStringLiteral("optAdministrator"));
    optCommonUser_ = new QRadioButton(QStringLiteral("COMMON USER"), types);
    optCommonUser_->setObjectName(QStringLiteral("optCommonUser"));
    typeRow->addWidget(optAdministrator_);
    typeRow->addWidget(optCommonUser_);
    typeRow->addStretch(1);
    newUser->addRow(QString(), types);
    cmdNewUser_ = newUser->addButton("cmdNewUser", QStringLiteral("&CREATE"));
    cmdUpdateUser_ = newUser->addButton("cmdUpdateUser", QStringLiteral("&UPDATE"));
    cmdCancel1_ = newUser->addButton("cmdCancel1", QStringLiteral("&CANCEL"));

    auto *change = new FormPanel("FrameChangePassword", "frButton1", body());
    FrameChangePassword_ = change;
    change->setTitle("lblChangePassword", QStringLiteral("PASSWORD"));
    txtUserName_ = box(change, "txtUserName");
    txtOldPassword_ = box(change, "txtOldPassword");
    txtNewPassword_ = box(change, "txtNewPassword");
    txtConfirmPassword_ = box(change, "txtConfirmPassword");
    change->addRow(QStringLiteral("USER NAME:"), txtUserName_);
    // Kept so that setMode can enable or disable the old-password row according to the logged-on
    // user's type.
    lblOldPassword_ = change->addRow(QStringLiteral("OLD PASSWORD:"), txtOldPassword_, "lblOldPassword");
    change->addRow(QStringLiteral("NEW PASSWORD:"), txtNewPassword_);
    change->addRow(QStringLiteral("CONFIRM PASSWORD:"), txtConfirmPassword_);
    cmdChangePassword_ = change->addButton("cmdChangePassword", QStringLiteral("C&HANGE"));
    cmdCancel_ = change->addButton("cmdCancel", QStringLiteral("&CANCEL"));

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
    // Both cancel buttons only hide the window.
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
            // Enabled only for a common user. For an administrator both the label and the box are
            // disabled, and the old password is ignored.
            lblOldPassword_->setEnabled(session().isCommonUser());
            txtOldPassword_->setEnabled(session().isCommonUser());
        }
        txtUserName_->setFocus();
        // Returns before the NEW USER frame is touched, so its buttons and caption keep whatever
        // the last other mode set.
        return;
    }
    const bool update = mode == Mode::UpdateUser;
    // CREATE shows in NEW USER mode and UPDATE in UPDATE USER mode, never both.
    cmdNewUser_->setVisible(!update);
    cmdUpdateUser_->setVisible(update);
    const QString title = update ? QStringLiteral("UPDATE USER") : QStringLiteral("NEW USER");
    lblNewUser_->setText(title);
    setWindowTitle(title);
    // UPDATE USER changes only the type, so the password row is disabled.
    lblPassword_->setEnabled(!update);
    txtPassword_->setEnabled(!update);
    txtNewUser_->setFocus();
}

// Maps the checked radio button to the type text that UserAccounts compares. It returns empty when
// neither button is checked, and judging that case is left to UserAccounts.
QString frmUser::chosenType() const
{
    if (optAdministrator_->isChecked())
        return QString::fromLatin1(UserAccounts::Administrator);
    if (optCommonUser_->isChecked())
        return QString::fromLatin1(UserAccounts::CommonUser);
    return {};
}

void frmUser::createUser()
{
    guard(QStringLiteral("Creating the user"), [&] {
        // The logged-on user is passed as the one whose administrator status UserAccounts checks
        // before creating.
        if (showVerdict(this, UserAccounts(db()).createUser(session().currentUserName, txtNewUser_->text(), txtPassword_->text(),
                                                                      chosenType())))
            messages().information(this, QStringLiteral("Congradulation, new user has created"));
    });
}

void frmUser::updateUser()
{
    guard(QStringLiteral("Updating the user"), [&] {
        // The name is trimmed once here and reused for the rights window, so both steps see the
        // same name.
        const QString name = txtNewUser_->text().trimmed();
        const Verdict verdict = UserAccounts(db()).updateUserType(session().identifiedUserName, name, chosenType());
        // The name box is emptied whether the change passed or was refused.
        txtNewUser_->clear();
        if (!showVerdict(this, verdict))
            return;
        messages().information(this, QStringLiteral("User has updated successfully"));
        // Set before the emit so that whoever opens the rights window finds the user already named
        // in the session.
        session().rightsUserName = name;
        emit rightsWindowRequested();
    });
}

void frmUser::changePassword()
{
    guard(QStringLiteral("Changing the password"), [&] {
        const Verdict verdict = UserAccounts(db()).changePassword(session().currentUserName, session().currentUserType,
                                                                  txtUserName_->text(), txtOldPassword_->text(),
                                                                  txtNewPassword_->text(), txtConfirmPassword_->text());
        // A refused pair of new passwords, or a refused name or old password, is typed again from scratch.
        if (verdict.message == UserAccounts::PasswordsDiffer) {
            txtNewPassword_->clear();
            txtConfirmPassword_->clear();
        } else if (verdict.message == UserAccounts::WrongUserOrPassword) {
            txtUserName_->clear();
            txtOldPassword_->clear();
        }
        // The boxes are emptied before the verdict is shown; any other refusal leaves all four
        // boxes as typed.
        if (!showVerdict(this, verdict))
            return;
        messages().information(this, QStringLiteral("Password has changed successfully"));
        // After a successful change all four boxes are emptied, ready for the next change.
        for (QLineEdit *b : {txtUserName_, txtOldPassword_, txtNewPassword_, txtConfirmPassword_})
            b->clear();
    });
}
