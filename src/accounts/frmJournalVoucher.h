#pragma once

#include "accounts/VoucherHeader.h"
#include "accounts/VoucherScratch.h"
#include "foundation/ChildWindow.h"

#include <functional>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;

// The voucher window: enters a new voucher line by line (entry mode, "NEW") or finds a posted voucher
// and changes or deletes it (modify mode, "MODIFY"). The lines live in the connection's private scratch
// table until the voucher is saved.
class frmJournalVoucher : public ChildWindow
{
    Q_OBJECT
public:
    using PrintHandler = std::function<void(const QString &type, int number, const QDate &date)>;

    explicit frmJournalVoucher(Session &session, QWidget *parent = nullptr);

    // ACCOUNT, ENTER VOUCHER, CASH RECEIVED VOUCHER: a new "CR" voucher.
    void prepareCashReceived();
    // ACCOUNT, MODIFY VOUCHER: the find panel.
    void prepareModify();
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
    void buildFindPanel(QWidget *panel);
    void wireFields();

    bool isModifyMode() const;
    VoucherHeader headerOnScreen() const;
    void setCashFiguresVisible(bool visible);
    void readCashInHand(const QDate &before);
    void proposeNumber();
    void typeChanged();
    void applySideRule();
    void partyChanged();
    // Leaving "DATE": the date checks, then in entry mode the number proposal.
    bool dateLeft();
    bool dateChecks();
    bool sideCheck(bool onButton);
    bool partyCheck();
    bool lineChecks(Money &amount);
    void showTotals(bool leaveOutCash, bool zeroWhenEmpty);
    void showCurrentCash(bool afterRemoval);
    void refreshLines();

    void addLine();
    void changeLine();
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

    VoucherScratch scratch_;
    qint64 selectedLineSerial_ = 0;
    int savedVoucherNo_ = 0;
    VoucherHeader savedHeader_;
    VoucherHeader foundHeader_;
    QString foundVersion_; // the posted rows' version when the voucher was opened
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
    QTableView *dgVoucher_;
    QStandardItemModel *lines_;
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
    QTableView *dg_;
    QStandardItemModel *found_;
    QPushButton *cmdSearch_;
    QPushButton *cmdVoucherNoOkay_;
    QPushButton *cmdVoucherNoCancel_;
};
