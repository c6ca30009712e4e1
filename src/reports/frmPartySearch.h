#pragma once

#include "foundation/ChildWindow.h"
#include "reports/ReportOpener.h"

class QComboBox;
class ActionFocusCheck;
class QLineEdit;
class QPushButton;
class QRadioButton;

// LEDGER OF ACCOUNT: one account and a period; opens the account's ledger in a new report window for every
// request and stays open for the next one.
class frmPartySearch : public ChildWindow
{
    Q_OBJECT
public:
    explicit frmPartySearch(Session &session, QWidget *parent = nullptr);
    ReportOpener &opener() { return opener_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fillPartyNames();
    bool checkDates();
    void showLedger();

    ReportOpener opener_;
    QRadioButton *optStandardLedger_;
    QComboBox *cmbPartyName1_;
    QLineEdit *mskPartyCode1_;
    QLineEdit *mskDateFrom1_;
    QLineEdit *mskDateTo1_;
    QPushButton *cmdLedgerOfAccount_;
    QPushButton *cmdCancel1_;
    ActionFocusCheck *focusCheck_;
};
