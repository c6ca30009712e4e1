#include "accounts/frmModPartyInfo.h"

#include "accounts/PartyBook.h"
#include "accounts/PartyGrid.h"
#include "foundation/FieldServices.h"
#include "foundation/Lookups.h"
#include "foundation/Messages.h"
#include "foundation/Session.h"

#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace {

QLineEdit *lineEdit(QWidget *parent, const char *name)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

} // namespace

frmModPartyInfo::frmModPartyInfo(Session &session, QWidget *parent)
    : ChildWindow(session, QStringLiteral("frmModPartyInfo"), QStringLiteral("MODIFY PARTY INFORMATION"), parent)
{
    titleLabel()->setObjectName(QStringLiteral("lblParty"));
    setTitle(QStringLiteral("MODIFY PARTY"));

    auto *frame = new QFrame(body());
    frame->setObjectName(QStringLiteral("frOuterParty"));
    frame->setFrameShape(QFrame::StyledPanel);
    auto *form = new QFormLayout;
    cmbPartyName_ = new QComboBox(frame);
    cmbPartyName_->setObjectName(QStringLiteral("cmbPartyName"));
    cmbPartyName_->setEditable(true);
    cmbPartyName_->setInsertPolicy(QComboBox::NoInsert);
    mskOldPartyCode_ = lineEdit(frame, "mskOldPartyCode");
    mskPartyCode_ = lineEdit(frame, "mskPartyCode");
    txtPartyName_ = lineEdit(frame, "txtPartyName");
    txtPartyAddress_ = lineEdit(frame, "txtPartyAddress");
    txtPartyPhone_ = lineEdit(frame, "txtPartyPhone");
    txtPartyFax_ = lineEdit(frame, "txtPartyFax");
    txtPartyEmail_ = lineEdit(frame, "txtPartyEmail");
    txtPartyDesc_ = lineEdit(frame, "txtPartyDesc");
    form->addRow(QStringLiteral("OLD PARTY NAME:"), cmbPartyName_);
    form->addRow(QStringLiteral("OLD PARTY CODE:"), mskOldPartyCode_);
    form->addRow(QStringLiteral("PARTY CODE:"), mskPartyCode_);
    form->addRow(QStringLiteral("PARTY NAME:"), txtPartyName_);
    form->addRow(QStringLiteral("ADDRESS:"), txtPartyAddress_);
    form->addRow(QStringLiteral("PHONE #:"), txtPartyPhone_);
    form->addRow(QStringLiteral("FAX #:"), txtPartyFax_);
    form->addRow(QStringLiteral("EMAIL:"), txtPartyEmail_);
    form->addRow(QStringLiteral("DESCREPTION:"), txtPartyDesc_);
    mskOldPartyCode_->setMaximumWidth(120);
    mskPartyCode_->setMaximumWidth(120);

    auto *buttons = new QFrame(frame);
    buttons->setObjectName(QStringLiteral("frButton"));
    auto *buttonRow = new QHBoxLayout(buttons);
    cmdPartyModify_ = new QPushButton(QStringLiteral("&MODIFY"), buttons);
    cmdPartyModify_->setObjectName(QStringLiteral("cmdPartyModify"));
    cmdPartyCancel_ = new QPushButton(QStringLiteral("&CANCEL"), buttons);
    cmdPartyCancel_->setObjectName(QStringLiteral("cmdPartyCancel"));
    buttonRow->addStretch(1);
    buttonRow->addWidget(cmdPartyModify_);
    buttonRow->addWidget(cmdPartyCancel_);
    buttonRow->addStretch(1);
    form->addRow(buttons);

    dgPartyInfo_ = new PartyGrid(QStringLiteral("dgPartyInfo"), 2800, frame);
    dgPartyInfo_->setFixedWidth((1400 + 2800) / 15 + 24);
    auto *row = new QHBoxLayout(frame);
    row->addLayout(form, 1);
    row->addWidget(dgPartyInfo_);
    auto *outer = new QVBoxLayout(body());
    outer->addWidget(frame);

    fields().combo(cmbPartyName_);
    fields().codeMask(mskOldPartyCode_);
    fields().codeMask(mskPartyCode_);
    for (QLineEdit *box : {txtPartyName_, txtPartyAddress_, txtPartyPhone_, txtPartyFax_, txtPartyDesc_})
        fields().text(box, KeyFilter::UpperCase);
    fields().text(txtPartyEmail_, KeyFilter::None);
    QWidget *order[] = {cmbPartyName_,   mskOldPartyCode_, mskPartyCode_, txtPartyName_,   txtPartyAddress_, txtPartyPhone_,
                        txtPartyFax_,    txtPartyEmail_,   txtPartyDesc_, cmdPartyModify_, cmdPartyCancel_};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    cmbPartyName_->installEventFilter(this);
    mskOldPartyCode_->installEventFilter(this);
    txtPartyName_->installEventFilter(this);
    connect(cmdPartyModify_, &QPushButton::clicked, this, &frmModPartyInfo::save);
    connect(cmdPartyCancel_, &QPushButton::clicked, this, &QWidget::hide);
    refreshPartyList();
}

bool frmModPartyInfo::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate || event->type() == QEvent::Show)
        refreshPartyList();
    return ChildWindow::event(event);
}

bool frmModPartyInfo::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut && static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason) {
        if (watched == cmbPartyName_) {
            loadAccount();
        } else if (watched == mskOldPartyCode_) {
            guard(QStringLiteral("Finding the account"), [&] {
                cmbPartyName_->setEditText(PartyNameOfCode(db(), mskOldPartyCode_->displayText()));
                loadAccount();
            });
        } else if (watched == txtPartyName_) {
            showSimilarNames();
        }
    }
    return ChildWindow::eventFilter(watched, event);
}

void frmModPartyInfo::refreshPartyList()
{
    guard(QStringLiteral("Reading the accounts"), [&] {
        const QString typed = cmbPartyName_->currentText();
        cmbPartyName_->clear();
        cmbPartyName_->addItems(PartyNames(db()));
        cmbPartyName_->setEditText(typed);
    });
}

void frmModPartyInfo::loadAccount()
{
    guard(QStringLiteral("Reading the account"), [&] {
        const std::optional<PartyRecord> party = PartyBook(db()).partyNamed(cmbPartyName_->currentText());
        if (!party) {
            for (QLineEdit *box : {mskOldPartyCode_, mskPartyCode_, txtPartyName_, txtPartyAddress_, txtPartyPhone_, txtPartyFax_,
                                   txtPartyEmail_, txtPartyDesc_})
                box->clear();
            return;
        }
        mskOldPartyCode_->setText(party->code);
        mskPartyCode_->setText(party->code);
        oldPartyCode_ = party->code;
        oldPartyName_ = cmbPartyName_->currentText();
        txtPartyName_->setText(party->name);
        txtPartyAddress_->setText(party->address);
        txtPartyPhone_->setText(party->phone);
        txtPartyFax_->setText(party->fax);
        txtPartyEmail_->setText(party->email);
        txtPartyDesc_->setText(party->desc);
    });
}

void frmModPartyInfo::showSimilarNames()
{
    guard(QStringLiteral("Reading similar names"), [&] { dgPartyInfo_->setParties(PartyBook(db()).similarNames(txtPartyName_->text())); });
}

void frmModPartyInfo::save()
{
    const PartyRecord party{mskPartyCode_->displayText(), txtPartyName_->text(),  txtPartyAddress_->text(), txtPartyPhone_->text(),
                            txtPartyFax_->text(),         txtPartyEmail_->text(), txtPartyDesc_->text()};
    // Nothing chosen in "OLD PARTY NAME:" means nothing to change, whatever was loaded before.
    const QString oldName = cmbPartyName_->currentText().isEmpty() ? QString() : oldPartyName_;
    PartyVerdict verdict;
    PartyBook book(db());
    if (!guard(QStringLiteral("Saving the account"), [&] { verdict = book.modify(oldPartyCode_, oldName, party, session().currentUserName); }))
        return;
    if (!verdict) {
        messages().critical(this, verdict.message);
        switch (verdict.focus) {
        case PartyVerdict::Field::OldName: cmbPartyName_->setFocus(); break;
        case PartyVerdict::Field::Code: mskPartyCode_->setFocus(); break;
        default: txtPartyName_->setFocus(); break;
        }
        return;
    }
    messages().information(this, QStringLiteral("The modification process of party info. has completed"));
    guard(QStringLiteral("Reading the accounts"), [&] {
        const QStringList names = book.allNames();
        cmbPartyName_->clear();
        cmbPartyName_->addItems(names);
        if (!names.isEmpty())
            cmbPartyName_->setEditText(QString());
    });
    cmbPartyName_->setFocus();
}
