#pragma once

#include "accounts/VoucherEntry.h"
#include "accounts/VoucherHeader.h"
#include "accounts/VoucherScratch.h"
#include "foundation/ChildWindow.h"

#include <functional>
#include <optional>

class FoundVoucherModel;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class ReadOnlyGrid;
class VoucherLineModel;

// The voucher window: enters a new voucher line by line (entry mode) or finds a posted voucher and
// changes or deletes it (modify mode). The lines live in the connection's private scratch table until
// the voucher is saved. Its rules are VoucherEntry's and VoucherBook's; the window wires and shows.
class frmJournalVoucher : public ChildWindow
{
    Q_OBJECT
public:
    enum class Mode { Entry, Modify };
    using PrintHandler = std::function<void(const QString &type, int number, const QDate &date)>;

    explicit frmJournalVoucher(Session &session, QWidget *parent = nullptr);

    // ACCOUNT, ENTER VOUCHER, CASH RECEIVED VOUCHER: a new "CR" voucher.
    void prepareCashReceived();
    // ACCOUNT, MODIFY VOUCHER: the find panel.
    void prepareModify();
    Mode mode() const { return mode_; }
    // The printed voucher; with none set the print button only checks that a voucher was saved.
    void setPrintHandler(PrintHandler handler) { printHandler_ = std::move(handler); }
    // The accounts offered in "PARTY NAME", as on every activation.
    void refreshPartyList();

signals:
    // The add-account button: the main window shows CREATE ACCOUNT.
    void addAccountRequested();

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildEntryPanel(QWidget *panel);
    void buildFindPanel();
    void wireFields();

    VoucherFields fieldsOnScreen() const;
    // The posted voucher being changed, in modify mode.
    std::optional<VoucherHeader> changing() const;
    void setCashFiguresVisible(bool visible);
    void readCashInHand(const QDate &before);
    void proposeNumber();
    void typeChanged();
    void applySideRule();
    void partyChanged();
    // Leaving "DATE": the date checks, then in entry mode the number proposal.
    void dateLeft();
    // The checks of a line before it is written or removed; `amount` receives the amount typed.
    // The side box holds "DR" or "CR"; the type's own side is put back into it.
    bool sideCheck();
    bool lineChecks(Money &amount);
    void showTotals(bool leaveOutCash, bool zeroWhenEmpty);
    void clearTotals();
    void showCurrentCash(bool afterRemoval);
    void refreshLines();

    // Adds a line, or changes the chosen one, from the line fields.
    void writeLine(bool changeChosen);
    void removeLine();
    void chooseLine(const QModelIndex &index);
    void saveVoucher();
    void deleteVoucher();
    void print();

    void searchVouchers();
    void chooseFoundVoucher(const QModelIndex &index);
    void openVoucher();

    Mode mode_ = Mode::Entry;
    VoucherScratch scratch_;
    qint64 selectedLineSerial_ = 0;
    int savedVoucherNo_ = 0;
    VoucherHeader savedHeader_;
    VoucherHeader foundHeader_;
    QString foundVersion_;     // the posted rows' version when the voucher was opened
    Money cashInHand_;         // the magnitude of the cash account's balance
    VoucherTotals shownTotals_; // the totals "DEBIT" and "CREDIT" show
    PrintHandler printHandler_;

    // Entry panel.
    QFrame *frOuterVoucher_;
    QLabel *lblTitle_;
    QLineEdit *mskDate_;
    QComboBox *cmbVoucherType_;
    QLineEdit *txtVoucherNo_;
    QComboBox *cmbPartyName_;
    QLineEdit *mskPartyCode_;
    QLineEdit *txtDesc_;
    QComboBox *cmbDBCR_;
    QLineEdit *txtAmount_;
    QLineEdit *txtBalance_;
    QLineEdit *txtTotalDebit_;
    QLineEdit *txtTotalCredit_;
    QLabel *lblPCashInHand_;
    QLineEdit *txtPCashInHand_;
    QLabel *lblCCashInHand_;
    QLineEdit *txtCCashInHand_;
    ReadOnlyGrid *dgVoucher_;
    VoucherLineModel *lines_;
    QPushButton *cmdNew_;
    QPushButton *cmdModify_;
    QPushButton *cmdDelete_;
    QPushButton *cmdModifyVoucher_;
    QPushButton *cmdDeleteVoucher_;
    QPushButton *cmdPrint_;
    QPushButton *cmdAddParty_;

    // Find panel.
    QFrame *frOuterVoucherNo_;
    QLineEdit *mskDateFrom_;
    QLineEdit *mskDateTo_;
    QComboBox *cmbModifyVoucherType_;
    QLineEdit *txtShowVoucherNo_;
    QLineEdit *mskDateModifyVoucher_;
    ReadOnlyGrid *dg_;
    FoundVoucherModel *found_;
    QPushButton *cmdSearch_;
    QPushButton *cmdVoucherNoOkay_;
    QPushButton *cmdVoucherNoCancel_;
};
