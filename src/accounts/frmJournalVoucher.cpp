/*
 * Drives the voucher window in two modes over one scratch table: entry mode builds a new voucher
 * line by line and posts it, and modify mode finds a posted voucher, loads its lines into the
 * scratch table, then saves or deletes it. The constructor builds both panels, then wires masks,
 * tab orders, event filters and signals. Only one panel shows at a time, and prepareCashReceived,
 * prepareModify, openVoucher and saveVoucher swap them. Line edits pass sideCheck and lineChecks,
 * go to VoucherScratch, and then totals, current cash and the grid are redrawn from the scratch
 * table. Database work is wrapped in guard, rule verdicts go through showVerdict, and mode_,
 * foundHeader_ and foundVersion_ carry state from opening a voucher to saving it.
 */
#include "accounts/frmJournalVoucher.h"

#include "accounts/FoundVoucherModel.h"
#include "accounts/VoucherBook.h"
#include "accounts/VoucherLineModel.h"
#include "accounts/VoucherType.h"
#include "foundation/DateChecks.h"
#include "foundation/DateText.h"
#include "foundation/FieldServices.h"
#include "foundation/Lookups.h"
#include "foundation/Messages.h"
#include "foundation/Session.h"
#include "foundation/widgets/Controls.h"
#include "foundation/widgets/FormPanel.h"
#include "foundation/widgets/PictureButton.h"
#include "foundation/widgets/ReadOnlyGrid.h"
#include "foundation/widgets/ShowVerdict.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

using Glyph = PictureButton::Glyph;

// The scratch table is bound to the session's connection before any widget exists, so every later
// line operation works on that connection.
frmJournalVoucher::frmJournalVoucher(Session &session, QWidget *parent)
    : ChildWindow(session, QStringLiteral("frmJournalVoucher"), QStringLiteral("ENTER VOUCHER"), parent), scratch_(session.db())
{
    // Each panel has its own banner (lblTitle, lblVoucherNo), so the window's common one stays hidden.
    titleLabel()->hide();
    auto *outer = new QVBoxLayout(body());
    outer->setContentsMargins(0, 0, 0, 0);
    frOuterVoucher_ = Controls::frame(body(), "frOuterVoucher");
    outer->addWidget(frOuterVoucher_);
    buildEntryPanel(frOuterVoucher_);
    buildFindPanel();
    // frOuterVoucherNo_ is created inside buildFindPanel, so it can only join the outer layout
    // after that call.
    outer->addWidget(frOuterVoucherNo_);
    // wireFields reaches widgets of both panels, so it runs only after both are built.
    wireFields();
    frOuterVoucherNo_->hide();
    // mode_ is still Entry here, so the first list is the one offeredAccounts gives for entry
    // mode.
    refreshPartyList();
}

void frmJournalVoucher::buildEntryPanel(QWidget *panel)
{
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(5);
    QFrame *frTitle = Controls::frame(panel, "frTitle");
    auto *titleRow = new QHBoxLayout(frTitle);
    titleRow->setContentsMargins(0, 0, 0, 0);
    // The banner starts with the cash received type's title; prepareCashReceived and openVoucher
    // set it again later.
    lblTitle_ = Controls::titleLabel(frTitle, "lblTitle", VoucherType::of(VoucherType::cashReceived()).title);
    titleRow->addWidget(lblTitle_);
    layout->addWidget(frTitle);

    auto *g = new QGridLayout;
    g->setHorizontalSpacing(6);
    g->setVerticalSpacing(4);
    // Places a plain caption label at the given grid row and column.
    auto label = [&](const char *text, int row, int column) { g->addWidget(new QLabel(QString::fromLatin1(text), panel), row, column); };
    mskDate_ = Controls::lineEdit(panel, "mskDate");
    cmbVoucherType_ = Controls::comboBox(panel, "cmbVoucherType", false);
    txtVoucherNo_ = Controls::lineEdit(panel, "txtVoucherNo");
    lblPCashInHand_ = new QLabel(QStringLiteral("PREVIOUS CASH :"), panel);
    lblPCashInHand_->setObjectName(QStringLiteral("lblPCashInHand"));
    txtPCashInHand_ = Controls::lineEdit(panel, "txtPCashInHand", true);
    lblCCashInHand_ = new QLabel(QStringLiteral("CURRENT CASH:"), panel);
    lblCCashInHand_->setObjectName(QStringLiteral("lblCCashInHand"));
    txtCCashInHand_ = Controls::lineEdit(panel, "txtCCashInHand", true);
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

    cmbPartyName_ = Controls::comboBox(panel, "cmbPartyName", true);
    mskPartyCode_ = Controls::lineEdit(panel, "mskPartyCode");
    txtDesc_ = Controls::lineEdit(panel, "txtDesc");
    cmbDBCR_ = Controls::comboBox(panel, "cmbDBCR", false);
    // The items are VoucherEntry's own side texts, because writeLine turns the shown text back
    // into a Side with sideOf and applySideRule selects an item by its text.
    cmbDBCR_->addItems({VoucherEntry::sideText(Side::Credit), VoucherEntry::sideText(Side::Debit)});
    txtAmount_ = Controls::lineEdit(panel, "txtAmount");
    txtAmount_->setAlignment(Qt::AlignRight);
    txtBalance_ = Controls::lineEdit(panel, "txtBalance", true);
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

    QFrame *frDebitButton = Controls::frame(panel, "frDebitButton");
    auto *lineButtons = new QHBoxLayout(frDebitButton);
    lineButtons->setContentsMargins(0, 0, 0, 0);
    cmdNew_ = new PictureButton("cmdNew", Glyph::Add, QStringLiteral("Add the line"), frDebitButton);
    cmdModify_ = new PictureButton("cmdModify", Glyph::Change, QStringLiteral("Change the chosen line"), frDebitButton);
    cmdDelete_ = new PictureButton("cmdDelete", Glyph::Remove, QStringLiteral("Remove the chosen line"), frDebitButton);
    for (QPushButton *b : {cmdNew_, cmdModify_, cmdDelete_})
        lineButtons->addWidget(b);
    lineButtons->addStretch(1);
    g->addWidget(frDebitButton, 4, 0, 1, 2);

    txtTotalDebit_ = Controls::lineEdit(panel, "txtTotalDebit", true);
    txtTotalCredit_ = Controls::lineEdit(panel, "txtTotalCredit", true);
    txtTotalDebit_->setAlignment(Qt::AlignRight);
    txtTotalCredit_->setAlignment(Qt::AlignRight);
    label("DEBIT", 5, 0);
    g->addWidget(txtTotalDebit_, 5, 1);
    label("CREDIT", 5, 2);
    g->addWidget(txtTotalCredit_, 5, 3);

    QFrame *frSave = Controls::frame(panel, "frSave");
    auto *saveButtons = new QHBoxLayout(frSave);
    saveButtons->setContentsMargins(0, 0, 0, 0);
    cmdModifyVoucher_ = new PictureButton("cmdModifyVoucher", Glyph::Save, QStringLiteral("Save the voucher"), frSave);
    cmdDeleteVoucher_ = new PictureButton("cmdDeleteVoucher", Glyph::Discard, QStringLiteral("Delete the voucher"), frSave);
    cmdPrint_ = new PictureButton("cmdPrint", Glyph::Print, QStringLiteral("Print the voucher"), frSave);
    cmdAddParty_ = new PictureButton("cmdAddParty", Glyph::AddParty, QStringLiteral("Create an account"), frSave);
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
    // This model is fed only through refreshLines, which copies the scratch table's lines into it.
    lines_ = new VoucherLineModel(this);
    dgVoucher_ = new ReadOnlyGrid("dgVoucher", panel);
    dgVoucher_->setModel(lines_, lines_->columns());
    layout->addWidget(dgVoucher_, 1);
}

void frmJournalVoucher::buildFindPanel()
{
    // The find panel sits beside the entry frame in the outer layout; the constructor hides it
    // until prepareModify shows it.
    auto *panel = new FormPanel("frOuterVoucherNo", "frButton", body());
    frOuterVoucherNo_ = panel;
    panel->setTitle("lblVoucherNo", QStringLiteral("MODIFY VOUCHER"), "frVoucherNo");
    mskDateFrom_ = Controls::lineEdit(panel, "mskDateFrom");
    mskDateTo_ = Controls::lineEdit(panel, "mskDateTo");
    cmbModifyVoucherType_ = Controls::comboBox(panel, "cmbModifyVoucherType", true);
    txtShowVoucherNo_ = Controls::lineEdit(panel, "txtShowVoucherNo");
    mskDateModifyVoucher_ = Controls::lineEdit(panel, "mskDateModifyVoucher");
    panel->addRow(QStringLiteral("DATE FROM:"), mskDateFrom_);
    panel->addRow(QStringLiteral("DATE TO:"), mskDateTo_);
    panel->addRow(QStringLiteral("VOUCHER TYPE:"), cmbModifyVoucherType_);
    panel->addRow(QStringLiteral("VOUCHER #:"), txtShowVoucherNo_);
    panel->addRow(QStringLiteral("VOUCHER DATE:"), mskDateModifyVoucher_);
    cmdSearch_ = panel->addButton("cmdSearch", QStringLiteral("&SEARCH"));
    cmdVoucherNoOkay_ = panel->addButton("cmdVoucherNoOkay", QStringLiteral("&OK"));
    cmdVoucherNoCancel_ = panel->addButton("cmdVoucherNoCancel", QStringLiteral("&CANCEL"));

    found_ = new FoundVoucherModel(this);
    dg_ = new ReadOnlyGrid("dg", panel);
    dg_->setModel(found_, found_->columns());
    dg_->setFixedWidth(dg_->columnsWidth() + 24);
    panel->setBeside(dg_);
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

    // Tab moves through the entry fields, then the line and voucher buttons, then the read-only
    // figures.
    QWidget *entryOrder[] = {mskDate_,          cmbVoucherType_,   txtVoucherNo_, cmbPartyName_,  mskPartyCode_,   txtDesc_,
                             txtAmount_,        cmbDBCR_,          cmdNew_,       cmdModify_,     cmdDelete_,      cmdModifyVoucher_,
                             cmdDeleteVoucher_, cmdPrint_,         cmdAddParty_,  txtBalance_,    txtTotalDebit_,  txtTotalCredit_,
                             txtPCashInHand_,   txtCCashInHand_};
    // Starting at 1 links each widget to the one before it, so the whole array becomes one chain.
    for (size_t i = 1; i < std::size(entryOrder); ++i)
        setTabOrder(entryOrder[i - 1], entryOrder[i]);
    QWidget *findOrder[] = {mskDateFrom_, mskDateTo_, cmbModifyVoucherType_, txtShowVoucherNo_, mskDateModifyVoucher_,
                            cmdSearch_,   cmdVoucherNoOkay_, cmdVoucherNoCancel_};
    for (size_t i = 1; i < std::size(findOrder); ++i)
        setTabOrder(findOrder[i - 1], findOrder[i]);

    // These boxes get eventFilter for the Shift jumps and for being left. The party combo's inner
    // line edit is watched too, because typing and focus of an editable combo land on that edit.
    for (QWidget *w : {static_cast<QWidget *>(mskDate_), static_cast<QWidget *>(cmbPartyName_), static_cast<QWidget *>(mskPartyCode_),
                       static_cast<QWidget *>(cmbDBCR_)})
        w->installEventFilter(this);
    cmbPartyName_->lineEdit()->installEventFilter(this);

    // Every type change runs typeChanged, including the clear and add in prepareCashReceived and
    // openVoucher.
    connect(cmbVoucherType_, &QComboBox::currentTextChanged, this, &frmJournalVoucher::typeChanged);
    // partyChanged runs on every text change of the party box, whether typed or set by code.
    // refreshPartyList blocks it while it refills the list.
    connect(cmbPartyName_, &QComboBox::currentTextChanged, this, &frmJournalVoucher::partyChanged);
    // The add and change buttons share writeLine. The flag chooses changeLine over addLine, and it
    // also decides which totals are shown.
    connect(cmdNew_, &QPushButton::clicked, this, [this] { writeLine(false); });
    connect(cmdModify_, &QPushButton::clicked, this, [this] { writeLine(true); });
    connect(cmdDelete_, &QPushButton::clicked, this, &frmJournalVoucher::removeLine);
    // A click on a line loads it into the fields and stores its serial for a later change or
    // removal.
    connect(dgVoucher_, &QTableView::clicked, this, &frmJournalVoucher::chooseLine);
    connect(cmdModifyVoucher_, &QPushButton::clicked, this, &frmJournalVoucher::saveVoucher);
    connect(cmdDeleteVoucher_, &QPushButton::clicked, this, &frmJournalVoucher::deleteVoucher);
    connect(cmdPrint_, &QPushButton::clicked, this, &frmJournalVoucher::print);
    connect(cmdAddParty_, &QPushButton::clicked, this, &frmJournalVoucher::addAccountRequested);
    connect(cmdSearch_, &QPushButton::clicked, this, &frmJournalVoucher::searchVouchers);
    // Clicking a found voucher only fills the find fields; OK opens it.
    connect(dg_, &QTableView::clicked, this, &frmJournalVoucher::chooseFoundVoucher);
    connect(cmdVoucherNoOkay_, &QPushButton::clicked, this, &frmJournalVoucher::openVoucher);
    // Hidden, not unloaded: the scratch lines stay until the next opening command empties them.
    connect(cmdVoucherNoCancel_, &QPushButton::clicked, this, &ChildWindow::hideWindow);
}

// ---------------------------------------------------------------------------------------------------
// Opening

void frmJournalVoucher::prepareCashReceived()
{
    // The setup runs as one guarded step; the focus is set after it either way.
    guard(QStringLiteral("Opening the voucher"), [&] {
        setCashFiguresVisible(true);
        // An invalid QDate is passed as the cut-off, as after a save; openVoucher passes the
        // opened voucher's date instead.
        readCashInHand(QDate());
        // Emptied before the grid refresh below, so no line of an earlier voucher is shown.
        scratch_.clear();
        frOuterVoucher_->show();
        frOuterVoucherNo_->hide();
        // Set before refreshPartyList and the type change below, which both read it. As a result
        // the list is the entry-mode one and the type change proposes a number.
        mode_ = Mode::Entry;
        mskDate_->setText(DateText::toDmy(QDate::currentDate()));
        const VoucherType cashReceived = VoucherType::of(VoucherType::cashReceived());
        setWindowTitle(cashReceived.title);
        clearTotals();
        txtCCashInHand_->clear();
        refreshLines();
        refreshPartyList();
        bringToFront();
        cmbVoucherType_->clear(); // the type becomes empty, then "CR": the change proposes the number
        // The same change also runs applySideRule, so DR/CR takes the type's side. setCurrentText
        // then finds "CR" already current and emits nothing more.
        cmbVoucherType_->addItem(cashReceived.code);
        cmbVoucherType_->setCurrentText(cashReceived.code);
        lblTitle_->setText(cashReceived.title);
    });
    mskDate_->setFocus();
}

void frmJournalVoucher::prepareModify()
{
    guard(QStringLiteral("Opening the voucher"), [&] {
        setCashFiguresVisible(false);
        scratch_.clear();
        // From here on typeChanged proposes no number, and a save or delete acts on the posted
        // voucher named by foundHeader_.
        mode_ = Mode::Modify;
        frOuterVoucher_->hide();
        frOuterVoucherNo_->show();
        // Reset although its panel is hidden; openVoucher overwrites it with the opened voucher's
        // date.
        mskDate_->setText(DateText::toDmy(QDate::currentDate()));
        setWindowTitle(QStringLiteral("MODIFY VOUCHER"));
        // The typed type is kept across the refill with the posted types, so reopening the panel
        // does not lose it.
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
        // offeredAccounts is told whether the window is in modify mode, so the offered list can
        // differ between the modes.
        const QStringList names = VoucherEntry(db()).offeredAccounts(mode_ == Mode::Modify);
        const QString typed = cmbPartyName_->currentText();
        // Blocked so that clearing and refilling do not run partyChanged, which would rewrite the
        // party code and balance from a passing text. The typed name is put back afterwards.
        const QSignalBlocker quiet(cmbPartyName_);
        cmbPartyName_->clear();
        cmbPartyName_->addItems(names);
        cmbPartyName_->setEditText(typed);
    });
}

bool frmJournalVoucher::event(QEvent *event)
{
    // Every activation rereads the accounts, so an account created while another window was active
    // is offered.
    if (event->type() == QEvent::WindowActivate)
        refreshPartyList();
    return ChildWindow::event(event);
}

// ---------------------------------------------------------------------------------------------------
// Header, side rule, balances

VoucherFields frmJournalVoucher::fieldsOnScreen() const
{
    // VoucherEntry's checks and header() all read this one snapshot, in the order type, number,
    // date, party code, amount.
    return {cmbVoucherType_->currentText(), txtVoucherNo_->text(), mskDate_->displayText(), mskPartyCode_->displayText(),
            txtAmount_->text()};
}

std::optional<VoucherHeader> frmJournalVoucher::changing() const
{
    // checkSave gets the opened voucher's header only in modify mode; in entry mode it gets none.
    return mode_ == Mode::Modify ? std::optional(foundHeader_) : std::nullopt;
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
    // cashInHand_ keeps only the magnitude for the current-cash sum, while the previous-cash box
    // is formatted from the signed balance with the session's rounding.
    cashInHand_ = cash.abs();
    txtPCashInHand_->setText(VoucherEntry::cashInHandText(cash, session().rounding));
}

void frmJournalVoucher::proposeNumber()
{
    // The proposal depends only on the type shown, not on the date or the lines.
    txtVoucherNo_->setText(QString::number(NextVoucherNo(db(), cmbVoucherType_->currentText())));
}

void frmJournalVoucher::typeChanged()
{
    guard(QStringLiteral("Proposing the voucher number"), [&] {
        // In modify mode the number is the opened voucher's and must stay unchanged.
        if (mode_ == Mode::Entry)
            proposeNumber();
    });
    // Runs in both modes, so the side box follows each type change.
    applySideRule();
}

void frmJournalVoucher::applySideRule()
{
    // A type without a forced side gives empty text and leaves the box as the user set it.
    if (const QString side = VoucherEntry::forcedSideText(cmbVoucherType_->currentText()); !side.isEmpty())
        cmbDBCR_->setCurrentText(side);
}

void frmJournalVoucher::partyChanged()
{
    guard(QStringLiteral("Reading the account balance"), [&] {
        const QString code = PartyCodeOfName(db(), cmbPartyName_->currentText());
        mskPartyCode_->setText(code);
        // An empty code clears the balance box instead of reading a balance.
        const std::optional<Money> balance = code.isEmpty() ? std::nullopt : VoucherBook(db()).accountBalance(code);
        txtBalance_->setText(balance ? balance->balanceText() : QString());
    });
}

void frmJournalVoucher::dateLeft()
{
    Verdict verdict;
    guard(QStringLiteral("Reading the closing date"), [&] { verdict = VoucherEntry(db()).checkDate(fieldsOnScreen(), session().openDate); });
    // The number is proposed again only when the date passed its checks and a new voucher is being
    // entered.
    if (showVerdict(this, verdict) && mode_ == Mode::Entry)
        guard(QStringLiteral("Proposing the voucher number"), [&] { proposeNumber(); });
}

bool frmJournalVoucher::sideCheck()
{
    // A refused side stops here. An accepted side is still overwritten by the type's forced side,
    // so every line of a cash voucher keeps that type's side.
    if (!showVerdict(this, VoucherEntry::checkSide(cmbDBCR_->currentText())))
        return false;
    applySideRule();
    return true;
}

bool frmJournalVoucher::lineChecks(Money &amount)
{
    Verdict verdict;
    // Returns false when the check could not run and also when its verdict refused the line;
    // `amount` holds a value only when this returns true.
    return guard(QStringLiteral("Checking the line"),
                 [&] { verdict = VoucherEntry(db()).checkLine(fieldsOnScreen(), session().openDate, &amount); })
           && showVerdict(this, verdict);
}

void frmJournalVoucher::showTotals(bool leaveOutCash, bool zeroWhenEmpty)
{
    const VoucherTotals totals = scratch_.totals(leaveOutCash);
    // When no lines are counted, the boxes and shownTotals_ keep their last values unless
    // zeroWhenEmpty asks for zeros, as removeLine does when the last line goes.
    if (totals.any || zeroWhenEmpty) {
        shownTotals_ = totals;
        txtTotalDebit_->setText(totals.debit.toString());
        txtTotalCredit_->setText(totals.credit.toString());
    }
}

void frmJournalVoucher::clearTotals()
{
    shownTotals_ = {};
    txtTotalDebit_->clear();
    txtTotalCredit_->clear();
}

void frmJournalVoucher::showCurrentCash(bool afterRemoval)
{
    // Works from the magnitude stored in cashInHand_ and from the totals last shown, so showTotals
    // must run before this.
    const std::optional<Money> cash = VoucherEntry::currentCash(cmbVoucherType_->currentText(), cashInHand_, shownTotals_, session().rounding);
    // With no figure, the box is cleared after an add or change but keeps its old value after a
    // removal.
    if (cash)
        txtCCashInHand_->setText(cash->toString());
    else if (!afterRemoval)
        txtCCashInHand_->clear();
}

void frmJournalVoucher::refreshLines()
{
    QList<VoucherLine> lines;
    // If reading fails, the list stays empty and the grid is emptied instead of showing old lines.
    guard(QStringLiteral("Reading the voucher lines"), [&] { lines = scratch_.lines(); });
    lines_->setRows(lines);
}

// ---------------------------------------------------------------------------------------------------
// Lines

void frmJournalVoucher::writeLine(bool changeChosen)
{
    Money amount;
    // The side is checked before the line; a refusal of either leaves the scratch table untouched.
    if (!sideCheck() || !lineChecks(amount))
        return;
    // Read after sideCheck, which may have replaced the side with the type's forced one.
    const Side side = VoucherEntry::sideOf(cmbDBCR_->currentText());
    const QString code = mskPartyCode_->displayText();
    const QString name = cmbPartyName_->currentText();
    const QString desc = txtDesc_->text().trimmed();
    if (!guard(changeChosen ? QStringLiteral("Changing the line") : QStringLiteral("Adding the line"), [&] {
            // Every line written carries the header as it is on screen, so its type, number and
            // date go into each line.
            const VoucherHeader header = fieldsOnScreen().header();
            // changeLine rewrites the line whose serial chooseLine stored last.
            if (changeChosen)
                scratch_.changeLine(selectedLineSerial_, header, code, name, desc, side, amount);
            else
                scratch_.addLine(header, code, name, desc, side, amount);
            // changeChosen is passed as leaveOutCash, so a change and an add ask totals for
            // different sums.
            showTotals(changeChosen, false);
        }))
        return;
    // Computed from the totals just shown; the box is cleared when the type gives no figure.
    showCurrentCash(false);
    messages().information(this, changeChosen ? QStringLiteral("Party has modified successfully")
                                              : QStringLiteral("Party has Debited/Credited successfully"));
    // Only the amount is cleared, so the next line reuses the header, party and description.
    txtAmount_->clear();
    cmbPartyName_->setFocus();
    refreshLines();
}

void frmJournalVoucher::removeLine()
{
    Money amount;
    // Removal passes the same line checks as writing, so the line fields must still be valid; the
    // amount read here is not used.
    if (!lineChecks(amount))
        return;
    if (!guard(QStringLiteral("Removing the line"), [&] {
            // The flag tells removeLine whether the line belongs to an opened posted voucher.
            scratch_.removeLine(selectedLineSerial_, mode_ == Mode::Modify);
            // zeroWhenEmpty is true, so zeros are shown even after the last line is removed.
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
    // A click outside any row gives no line and changes nothing.
    const VoucherLine *chosen = lines_->rowAt(index);
    if (!chosen)
        return;
    selectedLineSerial_ = chosen->serial;
    guard(QStringLiteral("Reading the line"), [&] {
        // The line is read back from the scratch table by its serial, not taken from the grid row.
        const std::optional<VoucherLine> line = scratch_.line(selectedLineSerial_);
        if (!line)
            return;
        cmbVoucherType_->setCurrentText(line->header.type);
        // Set after the type, so the line's own number wins over any proposal that a type change
        // makes.
        txtVoucherNo_->setText(QString::number(line->header.number));
        mskDate_->setText(DateText::toDmy(line->header.date));
        // Setting the name fires partyChanged, which fills the party code and balance for that
        // name.
        cmbPartyName_->setEditText(line->name);
        txtDesc_->setText(line->desc);
        // Example: debit 250 and credit 0 show amount 250 with the debit side. A line whose two
        // sides are equal leaves the amount and side as they were.
        if (line->debit != line->credit) {
            const bool debit = line->debit > line->credit;
            txtAmount_->setText((debit ? line->debit : line->credit).toString());
            cmbDBCR_->setCurrentText(VoucherEntry::sideText(debit ? Side::Debit : Side::Credit));
        }
    });
}

// ---------------------------------------------------------------------------------------------------
// The voucher

void frmJournalVoucher::saveVoucher()
{
    // Read once, so the check and the posting both see the same values.
    const VoucherFields fields = fieldsOnScreen();
    const VoucherHeader header = fields.header();
    Verdict verdict;
    if (!guard(QStringLiteral("Saving the voucher"), [&] {
            verdict = VoucherEntry(db()).checkSave(fields, session().openDate, changing());
            // A refusal leaves the guarded step normally, and showVerdict below reports it.
            if (!verdict)
                return;
            VoucherBook book(db());
            // A modified voucher is saved against foundHeader_ and the version read when it was
            // opened; a new voucher is posted from the header on screen.
            verdict = mode_ == Mode::Modify
                          ? book.saveModified(foundHeader_, header, session().currentUserName, session().systemDate, foundVersion_)
                          : book.postNew(header, session().currentUserName, session().systemDate);
        }))
        return;
    if (!showVerdict(this, verdict)) {
        // A number another voucher has: the next free one is proposed.
        if (verdict.message == VoucherBook::Duplicate && mode_ == Mode::Entry) {
            guard(QStringLiteral("Proposing the voucher number"), [&] { proposeNumber(); });
            txtVoucherNo_->setFocus();
        }
        return;
    }

    // Kept for print, which refuses while savedVoucherNo_ is 0.
    savedVoucherNo_ = header.number;
    savedHeader_ = header;
    clearTotals();
    // After a modify save the window goes back to the find panel, still in modify mode, for the
    // next voucher.
    if (mode_ == Mode::Modify) {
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
    // After posting, the cash in hand is read again and a number is proposed for the next voucher.
    guard(QStringLiteral("Reading the cash in hand"), [&] {
        readCashInHand(QDate());
        proposeNumber();
    });
    refreshLines();
}

void frmJournalVoucher::deleteVoucher()
{
    // Both modes ask first; declining changes nothing.
    if (!messages().ask(this, QStringLiteral("Are you sure you want to delete this voucher"), true, true))
        return;
    // In modify mode the posted voucher is deleted; in entry mode only the unsaved scratch lines
    // are discarded.
    if (mode_ == Mode::Modify) {
        Verdict verdict;
        if (!guard(QStringLiteral("Deleting the voucher"), [&] { verdict = VoucherBook(db()).deleteVoucher(foundHeader_); })
            || !showVerdict(this, verdict))
            return;
        messages().information(this, QStringLiteral("Voucher has deleted successfully"));
    } else if (!guard(QStringLiteral("Discarding the voucher"), [&] { scratch_.clear(); })) {
        return;
    }
    refreshLines();
    unload(); // asks the closing question once more
}

void frmJournalVoucher::print()
{
    // 0 means nothing has been saved since the window was created; the verdict names txtVoucherNo
    // as the field to attend to.
    if (savedVoucherNo_ == 0) {
        showVerdict(this, Verdict::refused(QStringLiteral("Voucher # is missing, please save the voucher then print."), QStringLiteral("txtVoucherNo")));
        return;
    }
    // Without a handler, nothing more happens once a voucher has been saved.
    if (printHandler_)
        printHandler_(savedHeader_.type, savedVoucherNo_, savedHeader_.date);
}

void frmJournalVoucher::closeEvent(QCloseEvent *event)
{
    // Declining keeps the window open. Accepting empties the scratch table, and the close goes on
    // whatever the result of that clearing.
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
    QDate from, to;
    // Both ends must pass the entry-date checks against the session's open date, and the first
    // refusal stops the search.
    if (!showVerdict(this, CheckEntryDate(mskDateFrom_->displayText(), session().openDate, mskDateFrom_->objectName(), &from))
        || !showVerdict(this, CheckEntryDate(mskDateTo_->displayText(), session().openDate, mskDateTo_->objectName(), &to)))
        return;
    // Disabled while the query runs and enabled again whether it succeeded or not.
    cmdSearch_->setEnabled(false);
    guard(QStringLiteral("Finding vouchers"), [&] { found_->setRows(VoucherBook(db()).find(from, to)); });
    cmdSearch_->setEnabled(true);
    cmdSearch_->setFocus();
}

void frmJournalVoucher::chooseFoundVoucher(const QModelIndex &index)
{
    // Only the fields are filled; nothing is loaded until OK is pressed.
    if (const VoucherHeader *voucher = found_->rowAt(index)) {
        cmbModifyVoucherType_->setEditText(voucher->type);
        txtShowVoucherNo_->setText(QString::number(voucher->number));
        mskDateModifyVoucher_->setText(DateText::toDmy(voucher->date));
    }
}

void frmJournalVoucher::openVoucher()
{
    QDate date;
    // The voucher date is checked first; a refusal here leaves the scratch table as it was.
    if (!showVerdict(this, CheckEntryDate(mskDateModifyVoucher_->displayText(), session().openDate, mskDateModifyVoucher_->objectName(), &date)))
        return;
    // Opening always empties the scratch table first, whatever follows.
    if (!guard(QStringLiteral("Opening the voucher"), [&] { scratch_.clear(); })
        || !showVerdict(this, VoucherEntry::checkFind(cmbModifyVoucherType_->currentText(), txtShowVoucherNo_->text())))
        return;
    // The number comes from toInt, which gives 0 for text that is not a number; checkFind has
    // already passed these fields.
    const VoucherHeader found{cmbModifyVoucherType_->currentText(), txtShowVoucherNo_->text().toInt(), date};
    int loaded = 0;
    QString version;
    // openForChange fills the scratch table with the posted lines, returns how many it loaded and
    // passes back the rows' version.
    if (!guard(QStringLiteral("Opening the voucher"), [&] { loaded = VoucherBook(db()).openForChange(scratch_, found, &version); }))
        return;
    // Zero lines means no voucher with that type, number and date was loaded.
    if (loaded == 0) {
        showVerdict(this, Verdict::refused(VoucherBook::NotFound, txtShowVoucherNo_->objectName()));
        return;
    }
    // Stored only after a successful load, so a failed open keeps the header and version of the
    // previously opened voucher.
    foundHeader_ = found;
    foundVersion_ = version;
    guard(QStringLiteral("Opening the voucher"), [&] {
        refreshPartyList();
        // The first offered account is chosen when the list has one. With an empty list,
        // itemText(0) is an empty string and the name box is cleared.
        if (cmbPartyName_->count() > 0)
            cmbPartyName_->setCurrentIndex(0);
        cmbPartyName_->setEditText(cmbPartyName_->itemText(0));
        // Previous cash is read as of the opened voucher's date, not today's.
        readCashInHand(found.date);
        mskDate_->setText(mskDateModifyVoucher_->displayText());
        // The type box holds only the opened type. The change runs typeChanged, which in modify
        // mode proposes no number but still applies the side rule.
        cmbVoucherType_->clear();
        cmbVoucherType_->addItem(found.type);
        cmbVoucherType_->setCurrentText(found.type);
        txtVoucherNo_->setText(QString::number(found.number));
        // A type with no title leaves the banner as it was.
        if (const QString title = VoucherType::of(found.type).title; !title.isEmpty())
            lblTitle_->setText(title);
        refreshLines();
        showTotals(true, false);
        // Cleared first, so the box stays empty when this type gives no figure, even though
        // afterRemoval would otherwise keep the old value.
        txtCCashInHand_->clear();
        showCurrentCash(true);
    });
    // The panel switch runs outside the guard, so the entry panel shows even if the refresh above
    // failed.
    setCashFiguresVisible(true);
    frOuterVoucher_->show();
    frOuterVoucherNo_->hide();
    // Both delete buttons are made visible for the opened voucher.
    cmdDelete_->setVisible(true);
    cmdDeleteVoucher_->setVisible(true);
    mskDate_->setFocus();
}

// ---------------------------------------------------------------------------------------------------
// Field events

bool frmJournalVoucher::eventFilter(QObject *watched, QEvent *event)
{
    // Typing and focus of the editable party combo arrive on its inner line edit, so both objects
    // count as the party box.
    const bool partyBox = watched == cmbPartyName_ || watched == cmbPartyName_->lineEdit();
    // Any key press whose only modifier is Shift triggers the jump, and the event is consumed.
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
        // The date is checked only while the entry panel shows. Leaving the party code looks up
        // its name and sets it; through currentTextChanged this runs partyChanged, which puts back
        // the code and balance of that name.
        if (watched == mskDate_ && frOuterVoucher_->isVisible())
            dateLeft();
        else if (watched == cmbPartyName_)
            partyChanged();
        else if (watched == mskPartyCode_)
            guard(QStringLiteral("Finding the account"),
                  [&] { cmbPartyName_->setEditText(PartyNameOfCode(db(), mskPartyCode_->displayText())); });
        else if (watched == cmbDBCR_)
            sideCheck();
    }
    // Every event except the two Shift jumps still goes on to ChildWindow.
    return ChildWindow::eventFilter(watched, event);
}
