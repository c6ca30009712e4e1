/*
 * Builds the identification prompt and runs its check. setMode shows one of three OK buttons, and
 * all three lead to confirm. confirm asks UserAccounts::identify and, on a pass, records the
 * identified name for UPDATE USER or reads the closing date for the other modes. It then unloads
 * the prompt and emits the signal that opens the next window. The constructor leaves the prompt in
 * UPDATE USER mode, so an opener that wants a closing-date mode calls setMode before showing it.
 */
#include "users/frmIdentification.h"

#include "foundation/DateChecks.h"
#include "foundation/FieldServices.h"
#include "foundation/Messages.h"
#include "foundation/Session.h"
#include "foundation/widgets/Controls.h"
#include "foundation/widgets/FormPanel.h"
#include "foundation/widgets/ShowVerdict.h"
#include "users/UserAccounts.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Shared by both closing-date modes; END YEAR PROCESSING appends a suffix to it.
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
    // The wide side margins, together with the stretches added above and below the frame, keep the
    // frame centred in the body.
    column->setContentsMargins(110, 20, 110, 20);
    QFrame *frOuter = Controls::frame(body(), "frOuterRestore");
    auto *outerColumn = new QVBoxLayout(frOuter);
    outerColumn->setContentsMargins(0, 0, 0, 0);
    auto *frame = new FormPanel("frRestore", "frButton", frOuter);
    outerColumn->addWidget(frame);
    lblRestore_ = frame->setTitle("lblRestore", QString());
    column->addStretch(1);
    column->addWidget(frOuter);
    column->addStretch(1);

    lblWarning_ = new QLabel(frame);
    lblWarning_->setObjectName(QStringLiteral("lblWarning"));
    lblWarning_->setWordWrap(true);
    lblWarning_->setAlignment(Qt::AlignJustify | Qt::AlignTop);
    lblWarning_->setStyleSheet(QStringLiteral("color: #800000;"));
    // Reserves at least four text lines of height for the wrapped warning, whichever mode's text
    // it holds.
    lblWarning_->setMinimumHeight(lblWarning_->fontMetrics().lineSpacing() * 4);
    frame->addRow(lblWarning_);
    txtUserName_ = Controls::lineEdit(frame, "txtUserName");
    txtPassword_ = Controls::lineEdit(frame, "txtPassword");
    frame->addRow(QStringLiteral("USER NAME:"), txtUserName_);
    frame->addRow(QStringLiteral("PASSWORD:"), txtPassword_);
    cmdClosingOkay_ = frame->addButton("cmdClosingOkay", QStringLiteral("&OK"));
    cmdEndYearProcessing_ = frame->addButton("cmdEndYearProcessing", QStringLiteral("&OK"));
    cmdUpdateUserOkay_ = frame->addButton("cmdUpdateUserOkay", QStringLiteral("&OK"));
    cmdCancel_ = frame->addButton("cmdCancel", QStringLiteral("&CANCEL"));

    fields().text(txtUserName_, KeyFilter::UpperCase);
    fields().password(txtPassword_);
    // All three confirm buttons share one slot; confirm acts on mode_ and not on which button was
    // clicked.
    for (QPushButton *b : {cmdClosingOkay_, cmdEndYearProcessing_, cmdUpdateUserOkay_})
        connect(b, &QPushButton::clicked, this, &frmIdentification::confirm);
    connect(cmdCancel_, &QPushButton::clicked, this, &ChildWindow::unload);
    setMode(Mode::UpdateUser);
}

void frmIdentification::setMode(Mode mode)
{
    mode_ = mode;
    // Exactly one of the three confirm buttons is visible in each mode.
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
        const Verdict verdict = UserAccounts(db()).identify(txtUserName_->text(), txtPassword_->text(), mode_ == Mode::UpdateUser);
        // On a refusal both boxes are emptied, so name and password are typed again from scratch.
        if (!verdict) {
            txtUserName_->clear();
            txtPassword_->clear();
            showVerdict(this, verdict);
            return;
        }
        // Copied to a local before unload(), so the branches below do not read the member after
        // the window is unloaded.
        const Mode mode = mode_;
        if (mode == Mode::UpdateUser)
            session().identifiedUserName = txtUserName_->text().trimmed();
        // Read while the prompt is still loaded and carried in the signal; in UPDATE USER mode an
        // invalid QDate is passed along because no date is needed.
        const QDate closingDate = mode == Mode::UpdateUser ? QDate() : ReadClosingDate(db());
        // Unloading comes before either emit, so the next window opens with the prompt already
        // gone.
        unload();
        if (mode == Mode::UpdateUser)
            emit updateUserRequested();
        else
            emit closingWindowRequested(mode, closingDate);
    });
}
