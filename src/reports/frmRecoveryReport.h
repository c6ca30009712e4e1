#pragma once

#include "foundation/ChildWindow.h"
#include "reports/ReportOpener.h"

class ActionFocusCheck;
class QLineEdit;
class QPushButton;

// BALANCE STATEMENT: the outstanding balances of every account for a period, in a new report window for
// every request. Dates on or before the closing date are accepted.
class frmRecoveryReport : public ChildWindow
{
    Q_OBJECT
public:
    explicit frmRecoveryReport(Session &session, QWidget *parent = nullptr);
    ReportOpener &opener() { return opener_; }

private:
    bool checkDates();
    void showStatement();

    ReportOpener opener_;
    QLineEdit *mskDateFrom_;
    QLineEdit *mskDateTo_;
    QPushButton *cmdRecoveryReport_;
    QPushButton *cmdCancel_;
    ActionFocusCheck *focusCheck_;
};
