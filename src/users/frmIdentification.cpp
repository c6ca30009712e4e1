#include "users/frmIdentification.h"

#include "foundation/DateChecks.h"
#include "foundation/FieldServices.h"
#include "foundation/Messages.h"
#include "foundation/Session.h"
#include "users/TitledFrame.h"
#include "users/UserAccounts.h"
#include "users/UserStore.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString ClosingWarning = QStringLiteral(
    "End year closing is a process in which you define a date that you can not enter anything new but only view, so "
    "before defining date enter user name and password to define date");

} // namespace

frmIdentification::frmIdentification(Session &session, QWidget *parent)
    : ChildWindow(session, QStringLiteral("frmIdentification"), QStringLiteral("IDENTIFICATION"), parent)
{
    setWindowTitle(QStringLiteral("IDENTIFICATION"));
    titleLabel()->hide();
    auto *column = new QVBoxLayout(body());
    column->setContentsMargins(110, 20, 110, 20);
    auto *frOuter = new QFrame(body());
    frOuter->setObjectName(QStringLiteral("frOuterRestore"));
    auto *outerColumn = new QVBoxLayout(frOuter);
    outerColumn->setContentsMargins(0, 0, 0, 0);
    auto *frame = new TitledFrame(QStringLiteral("frRestore"), QStringLiteral("lblRestore"), QString(), frOuter);
    outerColumn->addWidget(frame);
    lblRestore_ = frame->title();
    column->addStretch(1);
    column->addWidget(frOuter);
    column->addStretch(1);

    lblWarning_ = new QLabel(frame);
    lblWarning_->setObjectName(QStringLiteral("lblWarning"));
    lblWarning_->setWordWrap(true);
    lblWarning_->setAlignment(Qt::AlignJustify | Qt::AlignTop);
    lblWarning_->setStyleSheet(QStringLiteral("color: #800000;"));
    lblWarning_->setMinimumHeight(lblWarning_->fontMetrics().lineSpacing() * 4);
    frame->form()->addRow(lblWarning_);
    txtUserName_ = new QLineEdit(frame);
    txtUserName_->setObjectName(QStringLiteral("txtUserName"));
    txtPassword_ = new QLineEdit(frame);
    txtPassword_->setObjectName(QStringLiteral("txtPassword"));
    frame->addRow(QStringLiteral("USER NAME:"), txtUserName_);
    frame->addRow(QStringLiteral("PASSWORD:"), txtPassword_);
    cmdClosingOkay_ = frame->addButton(QStringLiteral("cmdClosingOkay"), QStringLiteral("&OK"));
    cmdEndYearProcessing_ = frame->addButton(QStringLiteral("cmdEndYearProcessing"), QStringLiteral("&OK"));
    cmdUpdateUserOkay_ = frame->addButton(QStringLiteral("cmdUpdateUserOkay"), QStringLiteral("&OK"));
    cmdCancel_ = frame->addButton(QStringLiteral("cmdCancel"), QStringLiteral("&CANCEL"));

    fields().text(txtUserName_, KeyFilter::UpperCase);
    fields().password(txtPassword_);
    for (QPushButton *b : {cmdClosingOkay_, cmdEndYearProcessing_, cmdUpdateUserOkay_})
        connect(b, &QPushButton::clicked, this, &frmIdentification::confirm);
    connect(cmdCancel_, &QPushButton::clicked, this, &ChildWindow::unload);
    setMode(Mode::UpdateUser);
}

void frmIdentification::setMode(Mode mode)
{
    mode_ = mode;
    cmdClosingOkay_->setVisible(mode == Mode::ClosingDate);
    cmdEndYearProcessing_->setVisible(mode == Mode::EndYearProcessing);
    cmdUpdateUserOkay_->setVisible(mode == Mode::UpdateUser);
    QLabel *title = lblRestore_;
    switch (mode) {
    case Mode::ClosingDate:
        title->setText(QStringLiteral("CLOSING DATE"));
        lblWarning_->setText(ClosingWarning);
        break;
    case Mode::EndYearProcessing:
        title->setText(QStringLiteral("CLOSING DATE"));
        lblWarning_->setText(ClosingWarning + QStringLiteral(" of Velmora Airline Ticketing System"));
        break;
    case Mode::UpdateUser:
        title->setText(QStringLiteral("UPDATE USER"));
        lblWarning_->setText(QStringLiteral("Updation of user is a risk because some users may lost your important data, so "
                                            "before updation enter user name and password to update user"));
        break;
    }
}

void frmIdentification::confirm()
{
    guard(QStringLiteral("Checking the user"), [&] {
        // The closing-date modes take the name as typed, UPDATE USER trims it.
        const QString name = mode_ == Mode::UpdateUser ? txtUserName_->text().trimmed() : txtUserName_->text();
        const std::optional<QString> type = UserStore(db()).logOn(name, txtPassword_->text());
        const bool valid = type && (mode_ != Mode::UpdateUser || *type == QLatin1String(UserAccounts::Administrator));
        if (!valid) {
            messages().critical(this, QStringLiteral("Invalid user name or password"));
            txtUserName_->clear();
            txtPassword_->clear();
            txtUserName_->setFocus();
            return;
        }
        const Mode mode = mode_;
        if (mode == Mode::UpdateUser)
            session().identifiedUserName = name;
        const QDate closingDate = mode == Mode::UpdateUser ? QDate() : ReadClosingDate(db());
        unload();
        if (mode == Mode::UpdateUser)
            emit updateUserRequested();
        else
            emit closingWindowRequested(mode, closingDate);
    });
}
