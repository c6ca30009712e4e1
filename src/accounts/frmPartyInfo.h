#pragma once

#include "foundation/ChildWindow.h"

class PartyForm;
class QLineEdit;

// PARTY INFO: creates one account of the chart of accounts at a time.
class frmPartyInfo : public ChildWindow
{
    Q_OBJECT
public:
    explicit frmPartyInfo(Session &session, QWidget *parent = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showLastCode();
    void showSimilarNames();
    void save();

    QLineEdit *txtLastCode_;
    PartyForm *form_;
};
