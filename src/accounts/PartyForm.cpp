#include "accounts/PartyForm.h"

#include "accounts/PartyGrid.h"
#include "foundation/FieldServices.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

PartyForm::PartyForm(FieldServices &fields, const Captions &captions, const QList<QPair<QString, QWidget *>> &leadingRows, QWidget *parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("frOuterParty"));
    setFrameShape(QFrame::StyledPanel);
    auto lineEdit = [this](const char *name) {
        auto *box = new QLineEdit(this);
        box->setObjectName(QLatin1String(name));
        return box;
    };
    mskPartyCode_ = lineEdit("mskPartyCode");
    mskPartyCode_->setMaximumWidth(120);
    txtPartyName_ = lineEdit("txtPartyName");
    txtPartyAddress_ = lineEdit("txtPartyAddress");
    txtPartyPhone_ = lineEdit("txtPartyPhone");
    txtPartyFax_ = lineEdit("txtPartyFax");
    txtPartyEmail_ = lineEdit("txtPartyEmail");
    txtPartyDesc_ = lineEdit("txtPartyDesc");

    auto *form = new QFormLayout;
    for (const auto &[label, control] : leadingRows)
        form->addRow(label, control);
    form->addRow(QStringLiteral("PARTY CODE:"), mskPartyCode_);
    form->addRow(QStringLiteral("PARTY NAME:"), txtPartyName_);
    form->addRow(QStringLiteral("ADDRESS:"), txtPartyAddress_);
    form->addRow(QStringLiteral("PHONE #:"), txtPartyPhone_);
    form->addRow(QStringLiteral("FAX #:"), txtPartyFax_);
    form->addRow(QStringLiteral("EMAIL:"), txtPartyEmail_);
    form->addRow(captions.descLabel, txtPartyDesc_);

    auto *buttons = new QFrame(this);
    buttons->setObjectName(QStringLiteral("frButton"));
    auto *buttonRow = new QHBoxLayout(buttons);
    save_ = new QPushButton(captions.saveText, buttons);
    save_->setObjectName(captions.saveButton);
    cancel_ = new QPushButton(QStringLiteral("&CANCEL"), buttons);
    cancel_->setObjectName(QStringLiteral("cmdPartyCancel"));
    buttonRow->addStretch(1);
    buttonRow->addWidget(save_);
    buttonRow->addWidget(cancel_);
    buttonRow->addStretch(1);
    form->addRow(buttons);

    dgPartyInfo_ = new PartyGrid(QStringLiteral("dgPartyInfo"), captions.nameColumnTwips, this);
    dgPartyInfo_->setFixedWidth((1400 + captions.nameColumnTwips) / 15 + 24);
    auto *row = new QHBoxLayout(this);
    row->addLayout(form, 1);
    row->addWidget(dgPartyInfo_);

    fields.codeMask(mskPartyCode_);
    for (QLineEdit *box : {txtPartyName_, txtPartyAddress_, txtPartyPhone_, txtPartyFax_, txtPartyDesc_})
        fields.text(box, KeyFilter::UpperCase);
    fields.text(txtPartyEmail_, KeyFilter::None); // an e-mail keeps its case and may hold an apostrophe
    QWidget *order[] = {mskPartyCode_, txtPartyName_, txtPartyAddress_, txtPartyPhone_, txtPartyFax_, txtPartyEmail_, txtPartyDesc_, save_, cancel_};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
}

PartyRecord PartyForm::record() const
{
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
