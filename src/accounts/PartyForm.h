#pragma once

#include "accounts/PartyBook.h"
#include "foundation/widgets/FormPanel.h"

class FieldServices;
class PartyListModel;
class QLineEdit;
class QPushButton;

// The body both account windows share (frame `frOuterParty`): the rows a window puts first, the code
// and the details of an account, the save and cancel buttons in `frButton`, and the grid of similar
// names `dgPartyInfo` beside them.
class PartyForm : public FormPanel
{
    Q_OBJECT
public:
    struct Captions
    {
        QString saveButton;     // objectName of the save button
        QString saveText;
        QString descLabel;      // "DESCRIPTION:" or the modify window's own spelling
        int nameColumnTwips;    // width of the grid's name column
    };
    // `leadingRows` come first, each a label and its control.
    PartyForm(FieldServices &fields, const Captions &captions, const QList<QPair<QString, QWidget *>> &leadingRows, QWidget *parent);

    QLineEdit *code() const { return mskPartyCode_; }
    QLineEdit *name() const { return txtPartyName_; }
    QPushButton *saveButton() const { return save_; }
    QPushButton *cancelButton() const { return cancel_; }
    // Shows these accounts in the grid of similar names.
    void showSimilar(const QList<PartyListEntry> &parties);

    // The account as typed (not yet trimmed), the code as the masked box shows it.
    PartyRecord record() const;
    void setRecord(const PartyRecord &party);
    // Empties the code and every detail box.
    void clear();

private:
    QLineEdit *mskPartyCode_;
    QLineEdit *txtPartyName_;
    QLineEdit *txtPartyAddress_;
    QLineEdit *txtPartyPhone_;
    QLineEdit *txtPartyFax_;
    QLineEdit *txtPartyEmail_;
    QLineEdit *txtPartyDesc_;
    QPushButton *save_;
    QPushButton *cancel_;
    PartyListModel *similar_;
};
