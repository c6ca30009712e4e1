/*
 * Builds the account body that both account windows share: the window's leading rows, the code and
 * detail boxes, the save and cancel buttons, and the grid of similar names beside them. record and
 * setRecord move a PartyRecord in and out of the boxes field by field, and clear empties the same
 * boxes. The window fills the grid through showSimilar.
 */
#include "accounts/PartyForm.h"

#include "accounts/PartyListModel.h"
#include "foundation/FieldServices.h"
#include "foundation/widgets/Controls.h"
#include "foundation/widgets/ReadOnlyGrid.h"

#include <QLineEdit>
#include <QPushButton>

PartyForm::PartyForm(FieldServices &fields, const Captions &captions, const QList<QPair<QString, QWidget *>> &leadingRows, QWidget *parent)
    : FormPanel("frOuterParty", "frButton", parent)
{
    // The code box is kept narrow; its mask is applied further down by fields.codeMask.
    mskPartyCode_ = Controls::lineEdit(this, "mskPartyCode");
    mskPartyCode_->setMaximumWidth(120);
    txtPartyName_ = Controls::lineEdit(this, "txtPartyName");
    txtPartyAddress_ = Controls::lineEdit(this, "txtPartyAddress");
    txtPartyPhone_ = Controls::lineEdit(this, "txtPartyPhone");
    txtPartyFax_ = Controls::lineEdit(this, "txtPartyFax");
    txtPartyEmail_ = Controls::lineEdit(this, "txtPartyEmail");
    txtPartyDesc_ = Controls::lineEdit(this, "txtPartyDesc");

    // The caller's rows are added first, in the order given, above the account rows.
    for (const auto &[label, control] : leadingRows)
        addRow(label, control);
    addRow(QStringLiteral("PARTY CODE:"), mskPartyCode_);
    addRow(QStringLiteral("PARTY NAME:"), txtPartyName_);
    addRow(QStringLiteral("ADDRESS:"), txtPartyAddress_);
    addRow(QStringLiteral("PHONE #:"), txtPartyPhone_);
    addRow(QStringLiteral("FAX #:"), txtPartyFax_);
    addRow(QStringLiteral("EMAIL:"), txtPartyEmail_);
    addRow(captions.descLabel, txtPartyDesc_);
    save_ = addButton(captions.saveButton, captions.saveText);
    cancel_ = addButton("cmdPartyCancel", QStringLiteral("&CANCEL"));

    // The model belongs to the form, and the width of its name column comes from the captions, so
    // each window can set its own.
    similar_ = new PartyListModel(captions.nameColumnTwips, this);
    auto *grid = new ReadOnlyGrid("dgPartyInfo", this);
    grid->setFocusPolicy(Qt::NoFocus);
    grid->setModel(similar_, similar_->columns());
    // The grid is fixed at its columns' total width plus 24 pixels, so it does not stretch beside
    // the form.
    grid->setFixedWidth(grid->columnsWidth() + 24);
    setBeside(grid);

    fields.codeMask(mskPartyCode_);
    // Every detail box except the e-mail box is filtered to upper case.
    for (QLineEdit *box : {txtPartyName_, txtPartyAddress_, txtPartyPhone_, txtPartyFax_, txtPartyDesc_})
        fields.text(box, KeyFilter::UpperCase);
    fields.text(txtPartyEmail_, KeyFilter::None); // an e-mail keeps its case and may hold an apostrophe
    // Tab follows the boxes in screen order and then goes to save and cancel. Each setTabOrder
    // call links one pair, e.g. order[0] to order[1].
    QWidget *order[] = {mskPartyCode_, txtPartyName_, txtPartyAddress_, txtPartyPhone_, txtPartyFax_, txtPartyEmail_, txtPartyDesc_, save_, cancel_};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void PartyForm::showSimilar(const QList<PartyListEntry> &parties)
{
    similar_->setRows(parties);
}

PartyRecord PartyForm::record() const
{
    // displayText gives the code as the masked box shows it, untyped positions included, and that
    // is what isCompleteCode tests.
    return {mskPartyCode_->displayText(), txtPartyName_->text(),  txtPartyAddress_->text(), txtPartyPhone_->text(),
            txtPartyFax_->text(),         txtPartyEmail_->text(), txtPartyDesc_->text()};
}

void PartyForm::setRecord(const PartyRecord &party)
{
    mskPartyCode_->setText(party.code);
    txtPartyName_->setText(party.name);
    txtPartyAddress_->setText(party.address);
    txtPartyPhone_->setText(party.phone);
    txtPartyFax_->setText(party.fax);
    txtPartyEmail_->setText(party.email);
    txtPartyDesc_->setText(party.desc);
}

void PartyForm::clear()
{
    for (QLineEdit *box : {mskPartyCode_, txtPartyName_, txtPartyAddress_, txtPartyPhone_, txtPartyFax_, txtPartyEmail_, txtPartyDesc_})
        box->clear();
}
