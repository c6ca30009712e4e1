#pragma once

#include "foundation/ChildWindow.h"

class PartyGrid;
class QLineEdit;
class QPushButton;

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
    QLineEdit *mskPartyCode_;
    QLineEdit *txtPartyName_;
    QLineEdit *txtPartyAddress_;
    QLineEdit *txtPartyPhone_;
    QLineEdit *txtPartyFax_;
    QLineEdit *txtPartyEmail_;
    QLineEdit *txtPartyDesc_;
    PartyGrid *dgPartyInfo_;
    QPushButton *cmdPartySave_;
    QPushButton *cmdPartyCancel_;
};
