#pragma once

#include "accounts/VoucherHeader.h"
#include "foundation/Verdict.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

class Database;
class VoucherScratch;

// The posted book (tblPartyBalance): posting the voucher of the scratch table, saving a modified voucher,
// deleting one, and the balances the voucher window shows. Each write is one transaction: all of the
// voucher reaches the book, or none of it. A refused save names the voucher window's box to focus.
class VoucherBook
{
public:
    // The refusals of a save.
    static const QString NothingEntered; // no line, or a total of 0 on the side that counts
    static const QString Unbalanced;     // a bank or journal voucher whose debit and credit differ
    static const QString Duplicate;      // another voucher has this type, number and date
    static const QString NotFound;       // the voucher being modified is no longer in the book
    static const QString ChangedElsewhere; // another workstation saved the voucher after it was opened here

    explicit VoucherBook(Database &db) : db_(db) {}

    // Every write re-reads the closing date inside its transaction and refuses a voucher dated on or before
    // it (the old date of a voucher being modified or deleted as well as the new one): another workstation
    // may have moved the closing date after this one read it.

    // The save check of the voucher type on the totals of its lines.
    static Verdict check(const QString &type, const VoucherTotals &totals);

    // Posts the scratch lines as a new voucher under `header` (every line takes it), with the automatic
    // cash line of a cash voucher, and empties the scratch table. A voucher of the same type, number and
    // date refuses the whole posting; the check and the insert are one transaction, so of two
    // workstations posting the same voucher at once exactly one succeeds.
    Verdict postNew(const VoucherHeader &header, const QString &userName, const QDate &entryDate);
    // Writes the scratch lines of the voucher found as `found` back to the book under `header`: changed
    // lines rewritten, removed lines deleted, new lines inserted, the cash line recomputed. Moving it onto
    // the type, number and date of another voucher is refused. `openedVersion` is versionOf(found) when
    // the voucher was opened: if another workstation has saved the voucher since, nothing is written
    // (ChangedElsewhere), so neither workstation's change is silently lost.
    Verdict saveModified(const VoucherHeader &found, const VoucherHeader &header, const QString &userName, const QDate &entryDate,
                         const QString &openedVersion = QString());
    // Copies the posted voucher into `scratch` for modifying and returns the number of lines copied; the
    // version of its rows is read in the same transaction, so it describes exactly the lines loaded.
    int openForChange(VoucherScratch &scratch, const VoucherHeader &posted, QString *version);
    // A fingerprint of the voucher's posted rows: it changes whenever any of them is changed, added or
    // removed.
    QString versionOf(const VoucherHeader &posted) const;
    // Deletes every row of the voucher, its cash line included, and empties the scratch table.
    Verdict deleteVoucher(const VoucherHeader &found);

    bool exists(const VoucherHeader &header) const;
    // The balance of an account (debit minus credit), or nullopt when it has no posted line.
    std::optional<Money> accountBalance(const QString &code) const;
    // The balance of the cash account: all of it, or only the lines dated before `before`.
    Money cashInHand(const QDate &before = QDate()) const;
    // The vouchers dated within the period, each once, by number.
    QList<VoucherHeader> find(const QDate &from, const QDate &to) const;
    // The voucher types that have posted lines.
    QStringList postedTypes() const;

private:
    // Passes when every date is after the closing date stored now; a refusal names `field`.
    Verdict checkClosingDate(std::initializer_list<QDate> dates, const QString &field) const;
    // Serialises the writers of one voucher type across workstations until the transaction ends, so a
    // duplicate check and the insert that follows it cannot interleave with another workstation's.
    void lockVoucherType(const QString &type);
    // The debit and credit of the cash line of a cash voucher, from the scratch lines.
    std::pair<Money, Money> cashSides(const QString &type) const;
    void insertCashLine(const VoucherHeader &header, const QString &userName, const QDate &entryDate);
    QString dateParam() const;
    Database &db_;
};
