#pragma once

#include "foundation/ChildWindow.h"

class PartyForm;
class QComboBox;
class QLineEdit;

// MODIFY PARTY: changes an account's code, name and details, and carries the change into every table
// that refers to the account.
class frmModPartyInfo : public ChildWindow
{
    Q_OBJECT
public:
    explicit frmModPartyInfo(Session &session, QWidget *parent = nullptr);

    // The non-head accounts in "OLD PARTY NAME:", as on every activation.
    void refreshPartyList();

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void loadAccount();
    void showSimilarNames();
    void save();

    QComboBox *cmbPartyName_;
    QLineEdit *mskOldPartyCode_;
    PartyForm *form_;
    // The account last loaded: the save changes it and the cascade replaces its name.
    QString oldPartyCode_;
    QString oldPartyName_;
};
