#include "accounts/frmJournalVoucher.h"

#include "accounts/PartyBook.h"
#include "accounts/VoucherBook.h"
#include "accounts/VoucherType.h"
#include "foundation/DateChecks.h"
#include "foundation/DateText.h"
#include "foundation/FieldServices.h"
#include "foundation/Lookups.h"
#include "foundation/Messages.h"
#include "foundation/Session.h"

#include <QCloseEvent>
#include <QFocusEvent>
#include <QSignalBlocker>
#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>

namespace {

const QString EntryMode = QStringLiteral("NEW");
const QString ModifyMode = QStringLiteral("MODIFY");

// The picture buttons carry drawn glyphs and no caption.
enum class Glyph { Add, Change, Remove, Save, Discard, Print, AddParty };

QIcon glyphIcon(Glyph glyph)
{
    QPixmap pixmap(28, 28);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 0, 128), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    switch (glyph) {
    case Glyph::Add:
        p.drawLine(14, 5, 14, 23);
        p.drawLine(5, 14, 23, 14);
        break;
    case Glyph::Change:
        p.drawLine(6, 22, 21, 7);
        p.drawLine(5, 23, 9, 23);
        break;
    case Glyph::Remove:
        p.drawLine(5, 14, 23, 14);
        break;
    case Glyph::Save:
        p.drawRect(5, 5, 18, 18);
        p.fillRect(9, 6, 10, 6, QColor(0, 0, 128));
        break;
    case Glyph::Discard:
        p.setPen(QPen(QColor(160, 0, 0), 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(7, 7, 21, 21);
        p.drawLine(21, 7, 7, 21);
        break;
    case Glyph::Print:
        p.drawRect(5, 11, 18, 9);
        p.drawRect(9, 5, 10, 6);
        p.drawRect(9, 18, 10, 6);
        break;
    case Glyph::AddParty:
        p.drawEllipse(QPoint(11, 9), 4, 4);
        p.drawArc(3, 15, 16, 14, 0, 180 * 16);
        p.drawLine(22, 8, 22, 18);
        p.drawLine(17, 13, 27, 13);
        break;
    }
    return QIcon(pixmap);
}

QPushButton *pictureButton(QWidget *parent, const char *name, Glyph glyph, const QString &tip)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setIcon(glyphIcon(glyph));
    button->setIconSize(QSize(28, 28));
    button->setFixedSize(44, 38);
    button->setToolTip(tip);
    return button;
}

QLineEdit *lineEdit(QWidget *parent, const char *name, bool readOnly = false)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setReadOnly(readOnly);
    return box;
}

QComboBox *comboBox(QWidget *parent, const char *name, bool editable)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setEditable(editable);
    if (editable)
        box->setInsertPolicy(QComboBox::NoInsert);
    return box;
}

QFrame *frame(QWidget *parent, const char *name)
{
    auto *f = new QFrame(parent);
    f->setObjectName(QLatin1String(name));
    return f;
}

QTableView *grid(QWidget *parent, const char *name, QStandardItemModel *model)
{
    auto *view = new QTableView(parent);
    view->setObjectName(QLatin1String(name));
    view->setModel(model);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->verticalHeader()->hide();
    view->verticalHeader()->setDefaultSectionSize(20);
    view->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    return view;
}

// Column headers, widths in twips and alignments of a grid.
struct Column
{
    const char *header;
    int twips;
    Qt::Alignment alignment;
};

const Column LineColumns[] = {{"SR #", 0, Qt::AlignCenter},       {"TYPE", 600, Qt::AlignCenter}, {"DATE", 1100, Qt::AlignLeft},
                              {"V.#", 700, Qt::AlignCenter},      {"DETAIL", 3313, Qt::AlignLeft}, {"A/C NAME", 2350, Qt::AlignLeft},
                              {"DEBIT", 1200, Qt::AlignRight},   {"CREDIT", 1200, Qt::AlignRight}};
const Column FoundColumns[] = {{"VOUCHER #", 1200, Qt::AlignLeft}, {"TYPE", 900, Qt::AlignLeft}, {"DATE", 1100, Qt::AlignLeft}};

template<size_t N>
void fillGrid(QTableView *view, QStandardItemModel *model, const Column (&columns)[N], const QList<QStringList> &rows)
{
    model->clear();
    for (const QStringList &row : rows) {
        QList<QStandardItem *> items;
        for (size_t c = 0; c < N; ++c) {
            auto *item = new QStandardItem(row.value(int(c)));
            item->setTextAlignment(columns[c].alignment | Qt::AlignVCenter);
            items << item;
        }
        model->appendRow(items);
    }
    for (size_t c = 0; c < N; ++c) {
        model->setHorizontalHeaderItem(int(c), new QStandardItem(QString::fromLatin1(columns[c].header)));
        // Dates and numbers are never cut: the short columns grow to their contents in the font in use.
        const int width = columns[c].twips / 15;
        if (columns[c].twips > 0 && columns[c].twips <= 1200)
            view->resizeColumnToContents(int(c));
        view->setColumnWidth(int(c), std::max(width, columns[c].twips <= 1200 ? view->columnWidth(int(c)) : 0));
        view->setColumnHidden(int(c), columns[c].twips == 0);
    }
}

} // namespace

frmJournalVoucher::frmJournalVoucher(Session &session, QWidget *parent)
    : ChildWindow(session, QStringLiteral("frmJournalVoucher"), QStringLiteral("ENTER VOUCHER"), parent), scratch_(session.db())
{
    // Each panel has its own banner (lblTitle, lblVoucherNo), so the window's common one stays hidden.
    titleLabel()->hide();
    auto *outer = new QVBoxLayout(body());
    outer->setContentsMargins(0, 0, 0, 0);
    frOuterVoucher_ = frame(body(), "frOuterVoucher");
    frOuterVoucherNo_ = frame(body(), "frOuterVoucherNo");
    outer->addWidget(frOuterVoucher_);
    outer->addWidget(frOuterVoucherNo_);
    buildEntryPanel(frOuterVoucher_);
    buildFindPanel(frOuterVoucherNo_);
    wireFields();
    frOuterVoucherNo_->hide();
    session.voucherMode = EntryMode;
    refreshPartyList();
}

void frmJournalVoucher::buildEntryPanel(QWidget *panel)
{
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(5);
    auto *frTitle = frame(panel, "frTitle");
    auto *titleRow = new QHBoxLayout(frTitle);
    titleRow->setContentsMargins(0, 0, 0, 0);
    lblTitle_ = new QLabel(QStringLiteral("CASH RECEIVED VOUCHER"), frTitle);
    lblTitle_->setObjectName(QStringLiteral("lblTitle"));
    styleTitleLabel(lblTitle_);
    titleRow->addWidget(lblTitle_);
    layout->addWidget(frTitle);

    auto *g = new QGridLayout;
    g->setHorizontalSpacing(6);
    g->setVerticalSpacing(4);
    auto label = [&](const char *text, int row, int column) { g->addWidget(new QLabel(QString::fromLatin1(text), panel), row, column); };
    mskDate_ = lineEdit(panel, "mskDate");
    cmbVoucherType_ = comboBox(panel, "cmbVoucherType", false);
    txtVoucherNo_ = lineEdit(panel, "txtVoucherNo");
    lblPCashInHand_ = new QLabel(QStringLiteral("PREVIOUS CASH :"), panel);
    lblPCashInHand_->setObjectName(QStringLiteral("lblPCashInHand"));
    txtPCashInHand_ = lineEdit(panel, "txtPCashInHand", true);
    lblCCashInHand_ = new QLabel(QStringLiteral("CURRENT CASH:"), panel);
    lblCCashInHand_->setObjectName(QStringLiteral("lblCCashInHand"));
    txtCCashInHand_ = lineEdit(panel, "txtCCashInHand", true);
    label("DATE", 0, 0);
    g->addWidget(mskDate_, 0, 1);
    label("TYPE", 0, 2);
    g->addWidget(cmbVoucherType_, 0, 3);
    label("VOUCHER #", 0, 4);
    g->addWidget(txtVoucherNo_, 0, 5);
    g->addWidget(lblPCashInHand_, 1, 4);
    g->addWidget(txtPCashInHand_, 1, 5);
    g->addWidget(lblCCashInHand_, 2, 4);
    g->addWidget(txtCCashInHand_, 2, 5);

    cmbPartyName_ = comboBox(panel, "cmbPartyName", true);
    mskPartyCode_ = lineEdit(panel, "mskPartyCode");
    txtDesc_ = lineEdit(panel, "txtDesc");
    cmbDBCR_ = comboBox(panel, "cmbDBCR", false);
    cmbDBCR_->addItems({QStringLiteral("CR"), QStringLiteral("DR")});
    txtAmount_ = lineEdit(panel, "txtAmount");
    txtAmount_->setAlignment(Qt::AlignRight);
    txtBalance_ = lineEdit(panel, "txtBalance", true);
    txtBalance_->setAlignment(Qt::AlignRight);
    label("PARTY NAME", 1, 0);
    g->addWidget(cmbPartyName_, 1, 1, 1, 3);
    label("PARTY CODE", 2, 0);
    g->addWidget(mskPartyCode_, 2, 1);
    label("ACCOUNT BALANCE", 2, 2);
    g->addWidget(txtBalance_, 2, 3);
    label("DESCRIPTION", 3, 0);
    g->addWidget(txtDesc_, 3, 1, 1, 3);
    label("AMOUNT", 3, 4);
    g->addWidget(txtAmount_, 3, 5);
    label("DR/CR", 4, 4);
    g->addWidget(cmbDBCR_, 4, 5);

    auto *frDebitButton = frame(panel, "frDebitButton");
    auto *lineButtons = new QHBoxLayout(frDebitButton);
    lineButtons->setContentsMargins(0, 0, 0, 0);
    cmdNew_ = pictureButton(frDebitButton, "cmdNew", Glyph::Add, QStringLiteral("Add the line"));
    cmdModify_ = pictureButton(frDebitButton, "cmdModify", Glyph::Change, QStringLiteral("Change the chosen line"));
    cmdDelete_ = pictureButton(frDebitButton, "cmdDelete", Glyph::Remove, QStringLiteral("Remove the chosen line"));
    for (QPushButton *b : {cmdNew_, cmdModify_, cmdDelete_})
        lineButtons->addWidget(b);
    lineButtons->addStretch(1);
    g->addWidget(frDebitButton, 4, 0, 1, 2);

    txtTotalDebit_ = lineEdit(panel, "txtTotalDebit", true);
    txtTotalCredit_ = lineEdit(panel, "txtTotalCredit", true);
    txtTotalDebit_->setAlignment(Qt::AlignRight);
    txtTotalCredit_->setAlignment(Qt::AlignRight);
    label("DEBIT", 5, 0);
    g->addWidget(txtTotalDebit_, 5, 1);
    label("CREDIT", 5, 2);
    g->addWidget(txtTotalCredit_, 5, 3);

    auto *frSave = frame(panel, "frSave");
    auto *saveButtons = new QHBoxLayout(frSave);
    saveButtons->setContentsMargins(0, 0, 0, 0);
    cmdModifyVoucher_ = pictureButton(frSave, "cmdModifyVoucher", Glyph::Save, QStringLiteral("Save the voucher"));
    cmdDeleteVoucher_ = pictureButton(frSave, "cmdDeleteVoucher", Glyph::Discard, QStringLiteral("Delete the voucher"));
    cmdPrint_ = pictureButton(frSave, "cmdPrint", Glyph::Print, QStringLiteral("Print the voucher"));
    cmdAddParty_ = pictureButton(frSave, "cmdAddParty", Glyph::AddParty, QStringLiteral("Create an account"));
    saveButtons->addStretch(1);
    for (QPushButton *b : {cmdModifyVoucher_, cmdDeleteVoucher_, cmdPrint_, cmdAddParty_})
        saveButtons->addWidget(b);
    g->addWidget(frSave, 5, 4, 1, 2);
    g->setColumnStretch(1, 2);
    g->setColumnStretch(3, 2);
    g->setColumnStretch(5, 1);
    layout->addLayout(g);

    auto *caption = new QHBoxLayout;
    auto *listCaption = new QLabel(QStringLiteral("VOUCHER TRANSACTION LIST"), panel);
    QFont bold = listCaption->font();
    bold.setBold(true);
    listCaption->setFont(bold);
    caption->addWidget(listCaption);
    caption->addStretch(1);
    caption->addWidget(new QLabel(QStringLiteral("SELECT AND DOUBLE CLICK TO MODIFY ANY ENTRY"), panel));
    layout->addLayout(caption);
    lines_ = new QStandardItemModel(this);
    dgVoucher_ = grid(panel, "dgVoucher", lines_);
    layout->addWidget(dgVoucher_, 1);
    refreshLines();
}

void frmJournalVoucher::buildFindPanel(QWidget *panel)
{
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *frVoucherNo = frame(panel, "frVoucherNo");
    auto *titleRow = new QHBoxLayout(frVoucherNo);
    titleRow->setContentsMargins(0, 0, 0, 0);
    auto *lblVoucherNo = new QLabel(QStringLiteral("MODIFY VOUCHER"), frVoucherNo);
    lblVoucherNo->setObjectName(QStringLiteral("lblVoucherNo"));
    styleTitleLabel(lblVoucherNo);
    titleRow->addWidget(lblVoucherNo);
    layout->addWidget(frVoucherNo);

    auto *form = new QFormLayout;
    mskDateFrom_ = lineEdit(panel, "mskDateFrom");
    mskDateTo_ = lineEdit(panel, "mskDateTo");
    cmbModifyVoucherType_ = comboBox(panel, "cmbModifyVoucherType", true);
    txtShowVoucherNo_ = lineEdit(panel, "txtShowVoucherNo");
    mskDateModifyVoucher_ = lineEdit(panel, "mskDateModifyVoucher");
    form->addRow(QStringLiteral("DATE FROM:"), mskDateFrom_);
    form->addRow(QStringLiteral("DATE TO:"), mskDateTo_);
    form->addRow(QStringLiteral("VOUCHER TYPE:"), cmbModifyVoucherType_);
    form->addRow(QStringLiteral("VOUCHER #:"), txtShowVoucherNo_);
    form->addRow(QStringLiteral("VOUCHER DATE:"), mskDateModifyVoucher_);

    auto *frButton = frame(panel, "frButton");
    auto *buttons = new QHBoxLayout(frButton);
    cmdSearch_ = new QPushButton(QStringLiteral("&SEARCH"), frButton);
    cmdSearch_->setObjectName(QStringLiteral("cmdSearch"));
    cmdVoucherNoOkay_ = new QPushButton(QStringLiteral("&OK"), frButton);
    cmdVoucherNoOkay_->setObjectName(QStringLiteral("cmdVoucherNoOkay"));
    cmdVoucherNoCancel_ = new QPushButton(QStringLiteral("&CANCEL"), frButton);
    cmdVoucherNoCancel_->setObjectName(QStringLiteral("cmdVoucherNoCancel"));
    buttons->addStretch(1);
    for (QPushButton *b : {cmdSearch_, cmdVoucherNoOkay_, cmdVoucherNoCancel_})
        buttons->addWidget(b);
    buttons->addStretch(1);
    form->addRow(frButton);

    found_ = new QStandardItemModel(this);
    dg_ = grid(panel, "dg", found_);
    dg_->setFixedWidth((1200 + 900 + 1100) / 15 + 24);
    fillGrid(dg_, found_, FoundColumns, {});
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    row->addLayout(form);
    row->addSpacing(24);
    row->addWidget(dg_);
    row->addStretch(1);
    layout->addLayout(row, 1);
}

void frmJournalVoucher::wireFields()
{
    for (QLineEdit *box : {mskDate_, mskDateFrom_, mskDateTo_, mskDateModifyVoucher_})
        fields().dateMask(box);
    fields().codeMask(mskPartyCode_);
    fields().text(txtVoucherNo_, KeyFilter::Digit);
    fields().text(txtShowVoucherNo_, KeyFilter::Digit);
    fields().text(txtDesc_, KeyFilter::UpperCase);
    fields().text(txtAmount_, KeyFilter::Decimal);
    for (QLineEdit *box : {txtBalance_, txtTotalDebit_, txtTotalCredit_, txtPCashInHand_, txtCCashInHand_})
        fields().text(box, KeyFilter::None);
    for (QComboBox *box : {cmbVoucherType_, cmbPartyName_, cmbDBCR_, cmbModifyVoucherType_})
        fields().combo(box);

    QWidget *entryOrder[] = {mskDate_,          cmbVoucherType_,   txtVoucherNo_, cmbPartyName_,  mskPartyCode_,   txtDesc_,
                             txtAmount_,        cmbDBCR_,          cmdNew_,       cmdModify_,     cmdDelete_,      cmdModifyVoucher_,
                             cmdDeleteVoucher_, cmdPrint_,         cmdAddParty_,  txtBalance_,    txtTotalDebit_,  txtTotalCredit_,
                             txtPCashInHand_,   txtCCashInHand_};
    for (size_t i = 1; i < std::size(entryOrder); ++i)
        setTabOrder(entryOrder[i - 1], entryOrder[i]);
    QWidget *findOrder[] = {mskDateFrom_, mskDateTo_, cmbModifyVoucherType_, txtShowVoucherNo_, mskDateModifyVoucher_,
                            cmdSearch_,   cmdVoucherNoOkay_, cmdVoucherNoCancel_};
    for (size_t i = 1; i < std::size(findOrder); ++i)
        setTabOrder(findOrder[i - 1], findOrder[i]);

    for (QWidget *w : {static_cast<QWidget *>(mskDate_), static_cast<QWidget *>(cmbPartyName_), static_cast<QWidget *>(mskPartyCode_),
                       static_cast<QWidget *>(cmbDBCR_)})
        w->installEventFilter(this);
    cmbPartyName_->lineEdit()->installEventFilter(this);

    connect(cmbVoucherType_, &QComboBox::currentTextChanged, this, &frmJournalVoucher::typeChanged);
    connect(cmbPartyName_, &QComboBox::currentTextChanged, this, &frmJournalVoucher::partyChanged);
    connect(cmdNew_, &QPushButton::clicked, this, &frmJournalVoucher::addLine);
    connect(cmdModify_, &QPushButton::clicked, this, &frmJournalVoucher::changeLine);
    connect(cmdDelete_, &QPushButton::clicked, this, &frmJournalVoucher::removeLine);
    connect(dgVoucher_, &QTableView::clicked, this, &frmJournalVoucher::chooseLine);
    connect(cmdModifyVoucher_, &QPushButton::clicked, this, &frmJournalVoucher::saveVoucher);
    connect(cmdDeleteVoucher_, &QPushButton::clicked, this, &frmJournalVoucher::deleteVoucher);
    connect(cmdPrint_, &QPushButton::clicked, this, &frmJournalVoucher::print);
    connect(cmdAddParty_, &QPushButton::clicked, this, &frmJournalVoucher::addAccountRequested);
    connect(cmdSearch_, &QPushButton::clicked, this, &frmJournalVoucher::searchVouchers);
    connect(dg_, &QTableView::clicked, this, &frmJournalVoucher::chooseFoundVoucher);
    connect(cmdVoucherNoOkay_, &QPushButton::clicked, this, &frmJournalVoucher::openVoucher);
    connect(cmdVoucherNoCancel_, &QPushButton::clicked, this, &QWidget::hide);
}

// ---------------------------------------------------------------------------------------------------
// Opening

void frmJournalVoucher::prepareCashReceived()
{
    guard(QStringLiteral("Opening the voucher"), [&] {
        setCashFiguresVisible(true);
        readCashInHand(QDate());
        scratch_.clear();
        frOuterVoucher_->show();
        frOuterVoucherNo_->hide();
        session().voucherMode = EntryMode;
        mskDate_->setText(DateText::toDmy(QDate::currentDate()));
        setWindowTitle(QStringLiteral("CASH RECEIVED VOUCHER"));
        txtTotalCredit_->clear();
        txtTotalDebit_->clear();
        txtCCashInHand_->clear();
        refreshLines();
        refreshPartyList();
        bringToFront();
        cmbVoucherType_->clear(); // the type becomes empty, then "CR": the change proposes the number
        cmbVoucherType_->addItem(QStringLiteral("CR"));
        cmbVoucherType_->setCurrentText(QStringLiteral("CR"));
        lblTitle_->setText(QStringLiteral("CASH RECEIVED VOUCHER"));
    });
    mskDate_->setFocus();
}

void frmJournalVoucher::prepareModify()
{
    guard(QStringLiteral("Opening the voucher"), [&] {
        setCashFiguresVisible(false);
        scratch_.clear();
        session().voucherMode = ModifyMode;
        frOuterVoucher_->hide();
        frOuterVoucherNo_->show();
        mskDate_->setText(DateText::toDmy(QDate::currentDate()));
        setWindowTitle(QStringLiteral("MODIFY VOUCHER"));
        const QString typed = cmbModifyVoucherType_->currentText();
        cmbModifyVoucherType_->clear();
        cmbModifyVoucherType_->addItems(VoucherBook(db()).postedTypes());
        cmbModifyVoucherType_->setEditText(typed);
        bringToFront();
    });
    mskDateFrom_->setFocus();
}

void frmJournalVoucher::refreshPartyList()
{
    guard(QStringLiteral("Reading the accounts"), [&] {
        // Entering, the cash account is left out: its line is made by the voucher itself. A posted voucher
        // being changed may name any account.
        QStringList names;
        if (isModifyMode()) {
            names = PartyBook(db()).allNames();
        } else {
            const QString cashName = PartyNameOfCode(db(), QString::fromLatin1(CashAccountCode));
            for (const QString &name : PartyNames(db()))
                if (name != cashName || cashName.isEmpty())
                    names << name;
        }
        const QString typed = cmbPartyName_->currentText();
        const QSignalBlocker quiet(cmbPartyName_);
        cmbPartyName_->clear();
        cmbPartyName_->addItems(names);
        cmbPartyName_->setEditText(typed);
    });
}

bool frmJournalVoucher::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate)
        refreshPartyList();
    return ChildWindow::event(event);
}

// ---------------------------------------------------------------------------------------------------
// Header, side rule, balances

bool frmJournalVoucher::isModifyMode() const
{
    return session().voucherMode == ModifyMode;
}

VoucherHeader frmJournalVoucher::headerOnScreen() const
{
    return {cmbVoucherType_->currentText(), txtVoucherNo_->text().toInt(), DateText::fromDmy(mskDate_->displayText())};
}

void frmJournalVoucher::setCashFiguresVisible(bool visible)
{
    for (QWidget *w : {static_cast<QWidget *>(lblPCashInHand_), static_cast<QWidget *>(txtPCashInHand_),
                       static_cast<QWidget *>(lblCCashInHand_), static_cast<QWidget *>(txtCCashInHand_)})
        w->setVisible(visible);
}

void frmJournalVoucher::readCashInHand(const QDate &before)
{
    const Money cash = VoucherBook(db()).cashInHand(before);
    session().cashInHand = cash.abs();
    session().cashInHandSide = cash.isNegative() ? QStringLiteral("CR") : QStringLiteral("DR");
    txtPCashInHand_->setText(session().rounding.apply(session().cashInHand).toString() + u' ' + session().cashInHandSide);
}

void frmJournalVoucher::proposeNumber()
{
    session().voucherDate = DateText::fromDmy(mskDate_->displayText());
    txtVoucherNo_->setText(QString::number(NextVoucherNo(db(), cmbVoucherType_->currentText())));
}

void frmJournalVoucher::typeChanged()
{
    guard(QStringLiteral("Proposing the voucher number"), [&] {
        if (!isModifyMode())
            proposeNumber();
    });
    applySideRule();
}

void frmJournalVoucher::applySideRule()
{
    const QString side = VoucherType::forcedSide(cmbVoucherType_->currentText());
    if (!side.isEmpty())
        cmbDBCR_->setCurrentText(side);
}

void frmJournalVoucher::partyChanged()
{
    guard(QStringLiteral("Reading the account balance"), [&] {
        const QString code = PartyCodeOfName(db(), cmbPartyName_->currentText());
        mskPartyCode_->setText(code);
        const std::optional<Money> balance = code.isEmpty() ? std::nullopt : VoucherBook(db()).accountBalance(code);
        txtBalance_->setText(balance ? balance->balanceText() : QString());
    });
}

bool frmJournalVoucher::dateLeft()
{
    if (!dateChecks())
        return false;
    if (!isModifyMode())
        guard(QStringLiteral("Proposing the voucher number"), [&] { proposeNumber(); });
    return true;
}

bool frmJournalVoucher::dateChecks()
{
    const QString text = mskDate_->displayText();
    DateVerdict verdict = CheckEntryDate(text, session().openDate);
    if (verdict)
        guard(QStringLiteral("Reading the closing date"), [&] { verdict = CheckClosingDate(db(), text); });
    if (!verdict) {
        if (!verdict.message.isEmpty())
            messages().critical(this, verdict.message);
        if (verdict.focusBox)
            mskDate_->setFocus();
        return false;
    }
    return true;
}

bool frmJournalVoucher::sideCheck(bool onButton)
{
    const QString side = cmbDBCR_->currentText();
    if (side != QLatin1String("CR") && side != QLatin1String("DR")) {
        messages().critical(this, QStringLiteral("Select DR/CR, nothing accept others"));
        cmbDBCR_->setFocus();
        return false;
    }
    applySideRule();
    return !onButton || partyCheck();
}

bool frmJournalVoucher::partyCheck()
{
    bool known = false;
    if (!guard(QStringLiteral("Finding the account"), [&] { known = !PartyNameOfCode(db(), mskPartyCode_->displayText()).isEmpty(); }))
        return false;
    if (!known) {
        messages().critical(this, QStringLiteral("Party code not found, please enter correct party code"));
        mskPartyCode_->setFocus();
    }
    return known;
}

bool frmJournalVoucher::lineChecks(Money &amount)
{
    if (txtVoucherNo_->text().isEmpty()) {
        messages().critical(this, QStringLiteral("Voucher # is missing, please enter voucher #"));
        txtVoucherNo_->setFocus();
        return false;
    }
    const std::optional<Money> typed = Money::parse(txtAmount_->text());
    if (!typed) {
        messages().critical(this, QStringLiteral("Amount is missing, please enter amount"));
        txtAmount_->setFocus();
        return false;
    }
    amount = *typed;
    // The lines carry the voucher date: a date that is no day cannot go onto them.
    const DateVerdict date = CheckEntryDate(mskDate_->displayText(), session().openDate);
    if (!date) {
        messages().critical(this, date.message);
        mskDate_->setFocus();
        return false;
    }
    session().voucherDate = date.date;
    return true;
}

void frmJournalVoucher::showTotals(bool leaveOutCash, bool zeroWhenEmpty)
{
    const VoucherTotals totals = scratch_.totals(leaveOutCash);
    if (totals.any) {
        txtTotalDebit_->setText(totals.debit.toString());
        txtTotalCredit_->setText(totals.credit.toString());
    } else if (zeroWhenEmpty) {
        txtTotalDebit_->setText(QStringLiteral("0"));
        txtTotalCredit_->setText(QStringLiteral("0"));
    }
}

void frmJournalVoucher::showCurrentCash(bool afterRemoval)
{
    const QString type = cmbVoucherType_->currentText();
    const Money debit = Money::parse(txtTotalDebit_->text()).value_or(Money());
    const Money credit = Money::parse(txtTotalCredit_->text()).value_or(Money());
    if (type == QLatin1String("CR"))
        txtCCashInHand_->setText(session().rounding.apply(session().cashInHand + credit).toString());
    else if (type == QLatin1String("CP"))
        txtCCashInHand_->setText(session().rounding.apply(session().cashInHand - debit).toString());
    else if (!afterRemoval)
        txtCCashInHand_->clear();
}

void frmJournalVoucher::refreshLines()
{
    QList<QStringList> rows;
    guard(QStringLiteral("Reading the voucher lines"), [&] {
        for (const VoucherLine &l : scratch_.lines())
            rows << QStringList{QString::number(l.serial), l.header.type, DateText::toDmy(l.header.date), QString::number(l.header.number),
                                l.desc, l.name, l.debit.toString(), l.credit.toString()};
    });
    fillGrid(dgVoucher_, lines_, LineColumns, rows);
}

// ---------------------------------------------------------------------------------------------------
// Lines

void frmJournalVoucher::addLine()
{
    writeLine(false);
}

void frmJournalVoucher::changeLine()
{
    writeLine(true);
}

void frmJournalVoucher::writeLine(bool changeChosen)
{
    Money amount;
    if (!sideCheck(true) || !lineChecks(amount))
        return;
    const Side side = cmbDBCR_->currentText() == QLatin1String("DR") ? Side::Debit : Side::Credit;
    const QString code = mskPartyCode_->displayText();
    const QString name = cmbPartyName_->currentText();
    const QString desc = txtDesc_->text().trimmed();
    if (!guard(changeChosen ? QStringLiteral("Changing the line") : QStringLiteral("Adding the line"), [&] {
            if (changeChosen)
                scratch_.changeLine(selectedLineSerial_, headerOnScreen(), code, name, desc, side, amount);
            else
                scratch_.addLine(headerOnScreen(), code, name, desc, side, amount);
            showTotals(changeChosen, false);
        }))
        return;
    showCurrentCash(false);
    messages().information(this, changeChosen ? QStringLiteral("Party has modified successfully")
                                              : QStringLiteral("Party has Debited/Credited successfully"));
    txtAmount_->clear();
    cmbPartyName_->setFocus();
    refreshLines();
}

void frmJournalVoucher::removeLine()
{
    Money amount;
    if (!partyCheck() || !lineChecks(amount))
        return;
    if (!guard(QStringLiteral("Removing the line"), [&] {
            scratch_.removeLine(selectedLineSerial_, isModifyMode());
            showTotals(false, true);
        }))
        return;
    showCurrentCash(true);
    messages().information(this, QStringLiteral("Party has deleted successfully"));
    txtAmount_->clear();
    cmbPartyName_->setFocus();
    refreshLines();
}

void frmJournalVoucher::chooseLine(const QModelIndex &index)
{
    selectedLineSerial_ = lines_->item(index.row(), 0)->text().toLongLong();
    guard(QStringLiteral("Reading the line"), [&] {
        const std::optional<VoucherLine> line = scratch_.line(selectedLineSerial_);
        if (!line)
            return;
        cmbVoucherType_->setCurrentText(line->header.type);
        txtVoucherNo_->setText(QString::number(line->header.number));
        mskDate_->setText(DateText::toDmy(line->header.date));
        cmbPartyName_->setEditText(line->name);
        txtDesc_->setText(line->desc);
        if (line->debit > line->credit) {
            txtAmount_->setText(line->debit.toString());
            cmbDBCR_->setCurrentText(QStringLiteral("DR"));
        } else if (line->credit > line->debit) {
            txtAmount_->setText(line->credit.toString());
            cmbDBCR_->setCurrentText(QStringLiteral("CR"));
        }
    });
}

// ---------------------------------------------------------------------------------------------------
// The voucher

void frmJournalVoucher::saveVoucher()
{
    if (txtVoucherNo_->text().isEmpty()) {
        messages().critical(this, QStringLiteral("Voucher # is missing, please enter voucher #"));
        txtVoucherNo_->setFocus();
        return;
    }
    if (!dateChecks())
        return;
    const VoucherHeader header = headerOnScreen();
    VoucherBook book(db());
    VoucherBook::Outcome outcome = VoucherBook::Outcome::Saved;
    if (!guard(QStringLiteral("Saving the voucher"), [&] {
            // The same checks run again inside the saving transaction; here they stop before anything is written.
            if (isModifyMode() && header != foundHeader_ && book.exists(header))
                outcome = VoucherBook::Outcome::Duplicate;
            else
                outcome = VoucherBook::check(header.type, scratch_.totals(isModifyMode()));
            if (outcome != VoucherBook::Outcome::Saved)
                return;
            outcome = isModifyMode() ? book.saveModified(foundHeader_, header, session().currentUserName, session().systemDate, foundVersion_)
                                     : book.postNew(header, session().currentUserName, session().systemDate);
        }))
        return;

    switch (outcome) {
    case VoucherBook::Outcome::Saved:
        break;
    case VoucherBook::Outcome::Duplicate:
        messages().critical(this, VoucherBook::messageOf(outcome));
        if (!isModifyMode())
            guard(QStringLiteral("Proposing the voucher number"), [&] { proposeNumber(); });
        txtVoucherNo_->setFocus();
        return;
    case VoucherBook::Outcome::Closed:
    case VoucherBook::Outcome::NoClosingDate:
        messages().critical(this, VoucherBook::messageOf(outcome));
        mskDate_->setFocus();
        return;
    default:
        messages().critical(this, VoucherBook::messageOf(outcome));
        cmbPartyName_->setFocus();
        return;
    }

    savedVoucherNo_ = header.number;
    savedHeader_ = header;
    session().voucherDate = header.date;
    txtTotalDebit_->clear();
    txtTotalCredit_->clear();
    if (isModifyMode()) {
        messages().information(this, QStringLiteral("Voucher has modified successfully"));
        cmbVoucherType_->setFocus();
        setCashFiguresVisible(false);
        frOuterVoucherNo_->show();
        frOuterVoucher_->hide();
        refreshLines();
        return;
    }
    messages().information(this, QStringLiteral("Voucher has saved successfully"));
    txtCCashInHand_->clear();
    cmbVoucherType_->setFocus();
    guard(QStringLiteral("Reading the cash in hand"), [&] {
        readCashInHand(QDate());
        proposeNumber();
    });
    refreshLines();
}

void frmJournalVoucher::deleteVoucher()
{
    if (!messages().ask(this, QStringLiteral("Are you sure you want to delete this voucher"), true, true))
        return;
    if (isModifyMode()) {
        VoucherBook::Outcome outcome = VoucherBook::Outcome::Saved;
        if (!guard(QStringLiteral("Deleting the voucher"), [&] { outcome = VoucherBook(db()).deleteVoucher(foundHeader_); }))
            return;
        if (outcome != VoucherBook::Outcome::Saved) {
            messages().critical(this, VoucherBook::messageOf(outcome));
            return;
        }
        messages().information(this, QStringLiteral("Voucher has deleted successfully"));
    } else if (!guard(QStringLiteral("Discarding the voucher"), [&] { scratch_.clear(); })) {
        return;
    }
    refreshLines();
    close();
}

void frmJournalVoucher::print()
{
    if (savedVoucherNo_ == 0) {
        messages().critical(this, QStringLiteral("Voucher # is missing, please save the voucher then print."));
        txtVoucherNo_->setFocus();
        return;
    }
    if (printHandler_)
        printHandler_(savedHeader_.type, savedVoucherNo_, savedHeader_.date);
}

void frmJournalVoucher::closeEvent(QCloseEvent *event)
{
    if (!messages().ask(this, QStringLiteral("Are you sure you want to close this voucher"), true, true)) {
        event->ignore();
        return;
    }
    guard(QStringLiteral("Closing the voucher"), [&] { scratch_.clear(); });
    refreshLines();
    event->accept();
}

// ---------------------------------------------------------------------------------------------------
// Finding and opening a posted voucher

void frmJournalVoucher::searchVouchers()
{
    DateVerdict from = CheckEntryDate(mskDateFrom_->displayText(), session().openDate);
    QLineEdit *failed = from ? nullptr : mskDateFrom_;
    DateVerdict to = from ? CheckEntryDate(mskDateTo_->displayText(), session().openDate) : from;
    if (from && !to)
        failed = mskDateTo_;
    if (failed) {
        messages().critical(this, (from ? to : from).message);
        failed->setFocus();
        return;
    }
    cmdSearch_->setEnabled(false);
    guard(QStringLiteral("Finding vouchers"), [&] {
        QList<QStringList> rows;
        for (const VoucherHeader &h : VoucherBook(db()).find(from.date, to.date))
            rows << QStringList{QString::number(h.number), h.type, DateText::toDmy(h.date)};
        fillGrid(dg_, found_, FoundColumns, rows);
    });
    cmdSearch_->setEnabled(true);
    cmdSearch_->setFocus();
}

void frmJournalVoucher::chooseFoundVoucher(const QModelIndex &index)
{
    cmbModifyVoucherType_->setEditText(found_->item(index.row(), 1)->text());
    txtShowVoucherNo_->setText(found_->item(index.row(), 0)->text());
    mskDateModifyVoucher_->setText(found_->item(index.row(), 2)->text());
}

void frmJournalVoucher::openVoucher()
{
    const DateVerdict date = CheckEntryDate(mskDateModifyVoucher_->displayText(), session().openDate);
    if (!date) {
        messages().critical(this, date.message);
        mskDateModifyVoucher_->setFocus();
        return;
    }
    if (!guard(QStringLiteral("Opening the voucher"), [&] { scratch_.clear(); }))
        return;
    if (txtShowVoucherNo_->text().isEmpty()) {
        messages().critical(this, QStringLiteral("Please enter voucher #, empty field doesn't show any voucher"));
        txtShowVoucherNo_->setFocus();
        return;
    }
    if (cmbModifyVoucherType_->currentText().isEmpty()) {
        messages().critical(this, QStringLiteral("Voucher type is missing, please select voucher type"));
        cmbModifyVoucherType_->setFocus();
        return;
    }
    const VoucherHeader found{cmbModifyVoucherType_->currentText(), txtShowVoucherNo_->text().toInt(), date.date};
    int loaded = 0;
    QString version;
    if (!guard(QStringLiteral("Opening the voucher"), [&] { loaded = VoucherBook(db()).openForChange(scratch_, found, &version); }))
        return;
    if (loaded == 0) {
        messages().critical(this, QStringLiteral("No voucher # found, please enter correct voucher #"));
        txtShowVoucherNo_->setFocus();
        return;
    }
    foundHeader_ = found;
    foundVersion_ = version;
    session().voucherDate = found.date;
    guard(QStringLiteral("Opening the voucher"), [&] {
        refreshPartyList();
        if (cmbPartyName_->count() > 0)
            cmbPartyName_->setCurrentIndex(0);
        cmbPartyName_->setEditText(cmbPartyName_->itemText(0));
        readCashInHand(found.date);
        mskDate_->setText(mskDateModifyVoucher_->displayText());
        cmbVoucherType_->clear();
        cmbVoucherType_->addItem(found.type);
        cmbVoucherType_->setCurrentText(found.type);
        txtVoucherNo_->setText(QString::number(found.number));
        if (const QString title = VoucherType::titleOf(found.type); !title.isEmpty())
            lblTitle_->setText(title);
        refreshLines();
        showTotals(true, false);
        txtCCashInHand_->clear();
        showCurrentCash(true);
    });
    setCashFiguresVisible(true);
    frOuterVoucher_->show();
    frOuterVoucherNo_->hide();
    cmdDelete_->setVisible(true);
    cmdDeleteVoucher_->setVisible(true);
    mskDate_->setFocus();
}

// ---------------------------------------------------------------------------------------------------
// Field events

bool frmJournalVoucher::eventFilter(QObject *watched, QEvent *event)
{
    const bool partyBox = watched == cmbPartyName_ || watched == cmbPartyName_->lineEdit();
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->modifiers() == Qt::ShiftModifier) {
        // Shift goes back a field: from "PARTY NAME" to "VOUCHER #", from "DR/CR" to "AMOUNT".
        if (partyBox) {
            txtVoucherNo_->setFocus();
            return true;
        }
        if (watched == cmbDBCR_) {
            txtAmount_->setFocus();
            return true;
        }
    }
    if (event->type() == QEvent::FocusOut) {
        // Focus taken by a message box or another window is no leaving of the field.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
            return ChildWindow::eventFilter(watched, event);
        if (watched == mskDate_ && frOuterVoucher_->isVisible())
            dateLeft();
        else if (watched == cmbPartyName_)
            partyChanged();
        else if (watched == mskPartyCode_)
            guard(QStringLiteral("Finding the account"),
                  [&] { cmbPartyName_->setEditText(PartyNameOfCode(db(), mskPartyCode_->displayText())); });
        else if (watched == cmbDBCR_)
            sideCheck(false);
    }
    return ChildWindow::eventFilter(watched, event);
}
