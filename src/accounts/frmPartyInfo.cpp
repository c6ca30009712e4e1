#include "accounts/frmPartyInfo.h"

#include "accounts/PartyBook.h"
#include "accounts/PartyGrid.h"
#include "foundation/FieldServices.h"
#include "foundation/Lookups.h"
#include "foundation/Messages.h"
#include "foundation/Session.h"

#include <QEvent>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

namespace {

QLineEdit *lineEdit(QWidget *parent, const char *name)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

} // namespace

frmPartyInfo::frmPartyInfo(Session &session, QWidget *parent)
    : ChildWindow(session, QStringLiteral("frmPartyInfo"), QStringLiteral("PARTY INFO"), parent)
{
    titleLabel()->setObjectName(QStringLiteral("lblParty"));
    setTitle(QStringLiteral("PARTY INFO"));

    auto *frame = new QFrame(body());
    frame->setObjectName(QStringLiteral("frOuterParty"));
    frame->setFrameShape(QFrame::StyledPanel);
    auto *form = new QFormLayout;
    txtLastCode_ = lineEdit(frame, "txtLastCode");
    txtLastCode_->setReadOnly(true);
    mskPartyCode_ = lineEdit(frame, "mskPartyCode");
    txtPartyName_ = lineEdit(frame, "txtPartyName");
    txtPartyAddress_ = lineEdit(frame, "txtPartyAddress");
    txtPartyPhone_ = lineEdit(frame, "txtPartyPhone");
    txtPartyFax_ = lineEdit(frame, "txtPartyFax");
    txtPartyEmail_ = lineEdit(frame, "txtPartyEmail");
    txtPartyDesc_ = lineEdit(frame, "txtPartyDesc");
    form->addRow(QStringLiteral("LAST CODE:"), txtLastCode_);
    form->addRow(QStringLiteral("PARTY CODE:"), mskPartyCode_);
    form->addRow(QStringLiteral("PARTY NAME:"), txtPartyName_);
    form->addRow(QStringLiteral("ADDRESS:"), txtPartyAddress_);
    form->addRow(QStringLiteral("PHONE #:"), txtPartyPhone_);
    form->addRow(QStringLiteral("FAX #:"), txtPartyFax_);
    form->addRow(QStringLiteral("EMAIL:"), txtPartyEmail_);
    form->addRow(QStringLiteral("DESCRIPTION:"), txtPartyDesc_);
    txtLastCode_->setMaximumWidth(120);
    mskPartyCode_->setMaximumWidth(120);

    auto *buttons = new QFrame(frame);
    buttons->setObjectName(QStringLiteral("frButton"));
    auto *buttonRow = new QHBoxLayout(buttons);
    cmdPartySave_ = new QPushButton(QStringLiteral("&SAVE"), buttons);
    cmdPartySave_->setObjectName(QStringLiteral("cmdPartySave"));
    cmdPartyCancel_ = new QPushButton(QStringLiteral("&CANCEL"), buttons);
    cmdPartyCancel_->setObjectName(QStringLiteral("cmdPartyCancel"));
    buttonRow->addStretch(1);
    buttonRow->addWidget(cmdPartySave_);
    buttonRow->addWidget(cmdPartyCancel_);
    buttonRow->addStretch(1);
    form->addRow(buttons);

    dgPartyInfo_ = new PartyGrid(QStringLiteral("dgPartyInfo"), 2750, frame);
    dgPartyInfo_->setFixedWidth((1400 + 2750) / 15 + 24);
    auto *row = new QHBoxLayout(frame);
    row->addLayout(form, 1);
    row->addWidget(dgPartyInfo_);
    auto *outer = new QVBoxLayout(body());
    outer->addWidget(frame);

    fields().text(txtLastCode_, KeyFilter::None);
    fields().codeMask(mskPartyCode_);
    for (QLineEdit *box : {txtPartyName_, txtPartyAddress_, txtPartyPhone_, txtPartyFax_, txtPartyDesc_})
        fields().text(box, KeyFilter::UpperCase);
    fields().text(txtPartyEmail_, KeyFilter::None);
    setTabOrder(mskPartyCode_, txtPartyName_);
    for (auto [a, b] : {std::pair{txtPartyName_, txtPartyAddress_}, {txtPartyAddress_, txtPartyPhone_}, {txtPartyPhone_, txtPartyFax_},
                        {txtPartyFax_, txtPartyEmail_}, {txtPartyEmail_, txtPartyDesc_}})
        setTabOrder(a, b);
    setTabOrder(txtPartyDesc_, cmdPartySave_);
    setTabOrder(cmdPartySave_, cmdPartyCancel_);

    mskPartyCode_->installEventFilter(this);
    txtPartyName_->installEventFilter(this);
    connect(txtPartyName_, &QLineEdit::textChanged, this, &frmPartyInfo::showSimilarNames);
    connect(cmdPartySave_, &QPushButton::clicked, this, &frmPartyInfo::save);
    connect(cmdPartyCancel_, &QPushButton::clicked, this, &QWidget::hide);
}

bool frmPartyInfo::eventFilter(QObject *watched, QEvent *event)
{
    // The hint is read with the code as it stands when the key arrives, before the key is applied.
    if (watched == mskPartyCode_ && (event->type() == QEvent::KeyPress || event->type() == QEvent::FocusOut))
        showLastCode();
    if (watched == txtPartyName_ && event->type() == QEvent::FocusOut)
        showSimilarNames();
    return ChildWindow::eventFilter(watched, event);
}

void frmPartyInfo::showLastCode()
{
    guard(QStringLiteral("Reading the last code"), [&] {
        const QString code = PartyBook(db()).lastCode(mskPartyCode_->displayText());
        if (!code.isEmpty())
            txtLastCode_->setText(code);
    });
}

void frmPartyInfo::showSimilarNames()
{
    guard(QStringLiteral("Reading similar names"), [&] { dgPartyInfo_->setParties(PartyBook(db()).similarNames(txtPartyName_->text())); });
}

void frmPartyInfo::save()
{
    const PartyRecord party{mskPartyCode_->displayText(), txtPartyName_->text(),  txtPartyAddress_->text(), txtPartyPhone_->text(),
                            txtPartyFax_->text(),         txtPartyEmail_->text(), txtPartyDesc_->text()};
    PartyVerdict verdict;
    if (!guard(QStringLiteral("Saving the account"), [&] { verdict = PartyBook(db()).add(party, session().currentUserName); }))
        return;
    if (!verdict) {
        messages().critical(this, verdict.message);
        (verdict.focus == PartyVerdict::Field::Code ? mskPartyCode_ : txtPartyName_)->setFocus();
        return;
    }
    messages().information(this, QStringLiteral("Party Info. has added successfully"));
    const QSignalBlocker keepGrid(txtPartyName_); // the grid keeps the names it showed
    for (QLineEdit *box : {txtPartyName_, txtPartyAddress_, txtPartyPhone_, txtPartyFax_, txtPartyEmail_, txtPartyDesc_})
        box->clear();
    mskPartyCode_->clear();
    mskPartyCode_->setFocus();
}
