#pragma once

#include "foundation/ChildWindow.h"

#include <QDate>

class QLabel;
class QLineEdit;
class QPushButton;

// The identification prompt standing before the risky operations: it asks again for a user name and
// password and, on a valid answer, hands over to the window of its mode.
class frmIdentification : public ChildWindow
{
    Q_OBJECT
public:
    enum class Mode { ClosingDate, EndYearProcessing, UpdateUser };

    explicit frmIdentification(Session &session, QWidget *parent = nullptr);

    Mode mode() const { return mode_; }
    // Title, warning text and the one visible confirm button of the mode.
    void setMode(Mode mode);
    // The visible confirm button: the check and the hand-over.
    void confirm();

signals:
    // A valid answer in a closing-date mode: the prompt is gone; open the closing-date window in that
    // mode with its date box showing `closingDate` (invalid when tblClosingDate has no row).
    void closingWindowRequested(frmIdentification::Mode mode, const QDate &closingDate);
    // A valid administrator answer for UPDATE USER: the prompt is gone; open frmUser in UPDATE USER mode.
    void updateUserRequested();

private:
    Mode mode_ = Mode::UpdateUser;
    QLabel *lblRestore_;
    QLabel *lblWarning_;
    QLineEdit *txtUserName_;
    QLineEdit *txtPassword_;
    QPushButton *cmdClosingOkay_;
    QPushButton *cmdEndYearProcessing_;
    QPushButton *cmdUpdateUserOkay_;
    QPushButton *cmdCancel_;
};
