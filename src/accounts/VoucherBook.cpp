/*
 * Posts, changes and deletes vouchers in tblPartyBalance from the lines VoucherScratch stages in
 * tblPartyBalanceEmpty, and answers balance and search queries. postNew, saveModified and
 * deleteVoucher each run in one transaction, and their steps come in this order: the closing-date
 * check, the per-type lock, the existence and version checks, the totals check, then the writes
 * and the clearing of the scratch table. openForChange loads a posted voucher into the scratch and
 * returns a hash of its rows, which saveModified compares later to catch changes made on another
 * workstation. A cash voucher gets one more line, on the cash account, summed from the other
 * staged lines.
 */
#include "accounts/VoucherBook.h"

#include <QCryptographicHash>

#include "accounts/VoucherScratch.h"
#include "accounts/VoucherType.h"
#include "foundation/Database.h"
#include "foundation/DateChecks.h"
#include "foundation/DateText.h"
#include "foundation/Lookups.h"

namespace {

// Used as both the name and the description of the cash line.
const QString CashName = QStringLiteral("CASH IN HAND");
// Staged lines marked INSERT or UPDATE are those the voucher keeps after saving; lines marked
// DELETE are to be removed.
const QString Posted = QStringLiteral("DBCR IN ('INSERT', 'UPDATE')");
// A voucher is identified by type, number and date together; keyOf gives these three values in
// that order, with the date as SQL text.
const QString VoucherKey = QStringLiteral("VoucherType = ? AND VoucherNo = ? AND VDate = ?");

QVariantList keyOf(const VoucherHeader &h)
{
    return {h.type, h.number, DateText::toSql(h.date)};
}

} // namespace

const QString VoucherBook::NothingEntered = QStringLiteral("No entry is till entered, so data can not be saved");
const QString VoucherBook::Unbalanced = QStringLiteral("Debit and Credit amount are not same, please check your entry");
const QString VoucherBook::Duplicate =
    QStringLiteral("Voucher # already exist, duplication is not allowed, please change the voucher #.");
const QString VoucherBook::NotFound = QStringLiteral("No voucher # found, please enter correct voucher #");
const QString VoucherBook::ChangedElsewhere = QStringLiteral(
    "This voucher was changed on another workstation after you opened it, so your changes were not saved. Please open the voucher again.");

Verdict VoucherBook::check(const QString &type, const VoucherTotals &totals)
{
    // Every refusal points at the lines box. For example, a balancing type with debit 500 and
    // credit 450 gets Unbalanced, and one with a zero side gets NothingEntered.
    const QString linesBox = QStringLiteral("cmbPartyName");
    const VoucherType rules = VoucherType::of(type);
    if (!totals.any)
        return Verdict::refused(NothingEntered, linesBox);
    if (rules.mustBalance) {
        if (totals.debit.isZero() || totals.credit.isZero())
            return Verdict::refused(NothingEntered, linesBox);
        if (totals.debit != totals.credit)
            return Verdict::refused(Unbalanced, linesBox);
    }
    // A type with a cash side needs a non-zero total on that side, because the cash line is built
    // from that total.
    if (rules.cashSide && (*rules.cashSide == Side::Debit ? totals.debit : totals.credit).isZero())
        return Verdict::refused(NothingEntered, linesBox);
    return Verdict::passed();
}

QString VoucherBook::dateParam() const
{
    // In a SELECT list PostgreSQL cannot tell a parameter's type from the column it goes into.
    return db_.isSqlite() ? QStringLiteral("?") : QStringLiteral("CAST(? AS DATE)");
}

// The dates are checked in turn, and the first refused one returns at once with `field` set. So
// saveModified stops on the old date before it checks the new one.
Verdict VoucherBook::checkClosingDate(std::initializer_list<QDate> dates, const QString &field) const
{
    for (const QDate &date : dates) {
        Verdict verdict = CheckClosingDateForWrite(db_, date);
        if (!verdict) {
            verdict.field = field;
            return verdict;
        }
    }
    return Verdict::passed();
}

void VoucherBook::lockVoucherType(const QString &type)
{
    // SQLite: BEGIN IMMEDIATE already holds the one write lock of the file.
    if (db_.isSqlite())
        return;
    const int voucherLocks = 0x564D5654; // the lock space of voucher numbering
    // The type's characters are folded into one integer key, so writers of the same type wait on
    // the same lock, which is held until the transaction ends.
    int key = 0;
    for (QChar c : type)
        key = key * 31 + c.unicode();
    db_.exec(QStringLiteral("SELECT pg_advisory_xact_lock(CAST(? AS INTEGER), CAST(? AS INTEGER))"), {voucherLocks, key});
}

Verdict VoucherBook::postNew(const VoucherHeader &header, const QString &userName, const QDate &entryDate)
{
    Verdict outcome;
    db_.transact([&] {
        outcome = checkClosingDate({header.date}, QStringLiteral("mskDate"));
        if (!outcome)
            return;
        // The lock is taken before the existence check, so two workstations posting the same
        // number cannot both find it free.
        lockVoucherType(header.type);
        if (exists(header)) {
            outcome = Verdict::refused(Duplicate, QStringLiteral("txtVoucherNo"));
            return;
        }
        // A refusal here returns before any write, so the scratch lines stay as they were.
        outcome = check(header.type, VoucherScratch(db_).totals());
        if (!outcome)
            return;

        // The parameters follow the placeholders: type, number, date, user, entry date. %1 appears
        // twice, so both dates bind through dateParam.
        const QVariantList posting = keyOf(header) + QVariantList{userName, DateText::toSql(entryDate)};
        db_.exec(QStringLiteral("INSERT INTO tblPartyBalance (VoucherType, VoucherNo, VDate, PartyCode, PartyName, PartyDR, PartyCR, "
                                "PartyBalance, PartyDesc, UserName, EntryDate, InvoiceNo, NameOfShip) "
                                "SELECT CAST(? AS TEXT), CAST(? AS INTEGER), %1, PartyCode, PartyName, PartyDR, PartyCR, PartyBalance, "
                                "PartyDesc, CAST(? AS TEXT), %1, InvoiceNo, NameOfShip FROM tblPartyBalanceEmpty WHERE %2 ORDER BY SrNo")
                     .arg(dateParam(), Posted),
                 posting);
        // The cash line's amounts come from cashSides, the sum of the staged lines.
        if (VoucherType::of(header.type).hasCashLine())
            insertCashLine(header, userName, entryDate);
        // The scratch is emptied in the same transaction as the posting.
        VoucherScratch(db_).clear();
    });
    return outcome;
}

void VoucherBook::insertCashLine(const VoucherHeader &header, const QString &userName, const QDate &entryDate)
{
    const auto [dr, cr] = cashSides(header.type);
    // PartyBalance is DR minus CR: a cash line with DR 1000 and CR 0 has a balance of 1000.
    db_.exec(QStringLiteral("INSERT INTO tblPartyBalance (VoucherType, VoucherNo, VDate, PartyCode, PartyName, PartyDR, PartyCR, "
                            "PartyBalance, PartyDesc, UserName, EntryDate) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             keyOf(header) + QVariantList{QString::fromLatin1(CashAccountCode), CashName, dr.toDb(), cr.toDb(), (dr - cr).toDb(), CashName,
                                          userName, DateText::toSql(entryDate)});
}

std::pair<Money, Money> VoucherBook::cashSides(const QString &type) const
{
    // A cash received voucher debits the cash box with its credits; a cash paid one credits it with its debits.
    const bool debitLines = VoucherType::of(type).cashSide == Side::Debit;
    const QString column = debitLines ? QStringLiteral("PartyDR") : QStringLiteral("PartyCR");
    // The cash account's own staged line is left out of the sum, so only the other lines make up
    // the cash amount.
    const Money total = Money::fromDb(db_.scalar(QStringLiteral("SELECT SUM(%1) FROM tblPartyBalanceEmpty WHERE %2 AND PartyCode <> ?")
                                                     .arg(column, Posted),
                                                 {QString::fromLatin1(CashAccountCode)}));
    // For example, staged lines debiting 700 give the cash line DR 0 and CR 700; lines crediting
    // 700 give DR 700 and CR 0.
    return debitLines ? std::pair{Money(), total} : std::pair{total, Money()};
}

int VoucherBook::openForChange(VoucherScratch &scratch, const VoucherHeader &posted, QString *version)
{
    int loaded = 0;
    // The load and the hash run in one transaction, so the version describes exactly the rows that
    // were loaded.
    db_.transact([&] {
        loaded = scratch.loadPosted(posted);
        *version = versionOf(posted);
    });
    return loaded;
}

QString VoucherBook::versionOf(const VoucherHeader &posted) const
{
    // Seven columns of each posted row are hashed in SrNo order, each value followed by a unit
    // separator, so "AB","C" and "A","BC" hash differently. Any added, removed or edited line
    // changes the hex digest.
    QCryptographicHash hash(QCryptographicHash::Sha256);
    QSqlQuery rows = db_.exec(QStringLiteral("SELECT SrNo, PartyCode, PartyDR, PartyCR, PartyDesc, UserName, EntryDate "
                                             "FROM tblPartyBalance WHERE ") + VoucherKey + QStringLiteral(" ORDER BY SrNo"),
                              keyOf(posted));
    while (rows.next())
        for (int i = 0; i < 7; ++i)
            hash.addData((rows.value(i).toString() + u'\x1f').toUtf8());
    return QString::fromLatin1(hash.result().toHex());
}

Verdict VoucherBook::saveModified(const VoucherHeader &found, const VoucherHeader &header, const QString &userName,
                                  const QDate &entryDate, const QString &openedVersion)
{
    Verdict outcome;
    db_.transact([&] {
        outcome = checkClosingDate({found.date, header.date}, QStringLiteral("mskDate"));
        if (!outcome)
            return;
        // When the type changes, both the old and the new type are locked, because the voucher
        // leaves one numbering and joins the other.
        lockVoucherType(found.type);
        if (header.type != found.type)
            lockVoucherType(header.type);
        if (!exists(found)) { // deleted on another workstation since it was opened
            outcome = Verdict::refused(NotFound, QStringLiteral("cmbPartyName"));
            return;
        }
        // An empty opened version skips the comparison.
        if (!openedVersion.isEmpty() && versionOf(found) != openedVersion) {
            outcome = Verdict::refused(ChangedElsewhere, QStringLiteral("cmbPartyName"));
            return;
        }
        // Only a changed header can collide with another voucher; an unchanged header is the
        // voucher itself.
        if (header != found && exists(header)) {
            outcome = Verdict::refused(Duplicate, QStringLiteral("txtVoucherNo"));
            return;
        }
        outcome = check(header.type, VoucherScratch(db_).totals(true));
        if (!outcome)
            return;

        // The writes come in this order: delete lines marked DELETE, update lines marked UPDATE,
        // set the cash line, move the rows to the new header, then insert the new lines.
        const QVariantList key = keyOf(found);
        const QVariantList stamp{userName, DateText::toSql(entryDate)};
        // The old key limits the delete to this voucher's rows, whatever the scratch lines point
        // at.
        db_.exec(QStringLiteral("DELETE FROM tblPartyBalance WHERE SrNo IN (SELECT PostedSrNo FROM tblPartyBalanceEmpty WHERE DBCR = 'DELETE') "
                                "AND ") + VoucherKey,
                 key);
        // The parameters are the user and entry date for SET, followed by the old key.
        db_.exec(QStringLiteral("UPDATE tblPartyBalance SET PartyCode = s.PartyCode, PartyName = s.PartyName, PartyDR = s.PartyDR, "
                                "PartyCR = s.PartyCR, PartyBalance = s.PartyBalance, PartyDesc = s.PartyDesc, UserName = ?, EntryDate = ? "
                                "FROM tblPartyBalanceEmpty s WHERE s.DBCR = 'UPDATE' AND s.PostedSrNo = tblPartyBalance.SrNo "
                                "AND tblPartyBalance.VoucherType = ? AND tblPartyBalance.VoucherNo = ? AND tblPartyBalance.VDate = ?"),
                 stamp + key);
        if (VoucherType::of(header.type).hasCashLine()) {
            const auto [dr, cr] = cashSides(header.type);
            // The cash line is the lowest SrNo on the cash account under the old key. When none
            // exists, one is inserted under the old key, so the header move below carries it
            // along.
            const QSqlQuery updated = db_.exec(
                QStringLiteral("UPDATE tblPartyBalance SET PartyDR = ?, PartyCR = ?, PartyBalance = ?, UserName = ?, EntryDate = ? "
                               "WHERE SrNo = (SELECT MIN(SrNo) FROM tblPartyBalance WHERE PartyCode = ? AND %1)").arg(VoucherKey),
                QVariantList{dr.toDb(), cr.toDb(), (dr - cr).toDb()} + stamp + QVariantList{QString::fromLatin1(CashAccountCode)} + key);
            if (updated.numRowsAffected() == 0)
                insertCashLine(found, userName, entryDate);
        }
        // Every row still under the old header follows the header on screen, the cash line included.
        if (header != found)
            db_.exec(QStringLiteral("UPDATE tblPartyBalance SET VoucherType = ?, VoucherNo = ?, VDate = ? WHERE ") + VoucherKey,
                     keyOf(header) + key);
        // The new lines are inserted after the move, so they go straight under the new header with
        // the new stamp.
        db_.exec(QStringLiteral("INSERT INTO tblPartyBalance (VoucherType, VoucherNo, VDate, PartyCode, PartyName, PartyDR, PartyCR, "
                                "PartyBalance, PartyDesc, UserName, EntryDate, InvoiceNo, NameOfShip) "
                                "SELECT CAST(? AS TEXT), CAST(? AS INTEGER), %1, PartyCode, PartyName, PartyDR, PartyCR, PartyBalance, "
                                "PartyDesc, CAST(? AS TEXT), %1, InvoiceNo, NameOfShip FROM tblPartyBalanceEmpty WHERE DBCR = 'INSERT' "
                                "ORDER BY SrNo").arg(dateParam()),
                 keyOf(header) + stamp);
        VoucherScratch(db_).clear();
    });
    return outcome;
}

Verdict VoucherBook::deleteVoucher(const VoucherHeader &found)
{
    Verdict outcome;
    db_.transact([&] {
        // The empty field means the refusal names no box. Every row under the key is deleted, the
        // cash line included.
        outcome = checkClosingDate({found.date}, QString());
        if (!outcome)
            return;
        db_.exec(QStringLiteral("DELETE FROM tblPartyBalance WHERE ") + VoucherKey, keyOf(found));
        VoucherScratch(db_).clear();
    });
    return outcome;
}

bool VoucherBook::exists(const VoucherHeader &header) const
{
    // True when any row has this type, number and date.
    return db_.scalar(QStringLiteral("SELECT 1 FROM tblPartyBalance WHERE ") + VoucherKey, keyOf(header)).isValid();
}

std::optional<Money> VoucherBook::accountBalance(const QString &code) const
{
    // The running total the book's triggers keep: one row, however many lines the account has.
    QSqlQuery q = db_.exec(QStringLiteral("SELECT Balance, Lines FROM tblAccountTotal WHERE PartyCode = ?"), {code});
    // No row, or a row with zero lines, gives nullopt, so an account without lines has no balance
    // rather than a zero one.
    if (!q.next() || q.value(1).toLongLong() == 0)
        return std::nullopt;
    return Money::fromDb(q.value(0));
}

Money VoucherBook::cashInHand(const QDate &before) const
{
    const QString cash = QString::fromLatin1(CashAccountCode);
    // An account with no balance counts as zero.
    const Money total = accountBalance(cash).value_or(Money());
    // An invalid `before` gives the whole balance. Otherwise, for example, a total of 5000 and
    // lines from `before` on summing 1200 give 3800.
    if (!before.isValid())
        return total;
    // A voucher being modified is in the open period, near the end of the book: the lines from its
    // date on are few, so they are taken off the total rather than the earlier ones added up.
    return total - Money::fromDb(db_.scalar(QStringLiteral("SELECT SUM(PartyBalance) FROM tblPartyBalance WHERE PartyCode = ? AND VDate >= ?"),
                                            {cash, DateText::toSql(before)}));
}

QList<VoucherHeader> VoucherBook::find(const QDate &from, const QDate &to) const
{
    QList<VoucherHeader> list;
    // DISTINCT turns each voucher's lines into one header. BETWEEN includes both ends, and the
    // result is sorted by number first.
    QSqlQuery q = db_.exec(QStringLiteral("SELECT DISTINCT VoucherNo, VoucherType, VDate FROM tblPartyBalance WHERE VDate BETWEEN ? AND ? "
                                          "ORDER BY VoucherNo, VoucherType, VDate"),
                           {DateText::toSql(from), DateText::toSql(to)});
    while (q.next())
        list.append({q.value(1).toString(), q.value(0).toInt(), DateText::fromSql(q.value(2))});
    return list;
}

QStringList VoucherBook::postedTypes() const
{
    QStringList types;
    // Only types that have posted lines appear, each once.
    QSqlQuery q = db_.exec(QStringLiteral("SELECT DISTINCT VoucherType FROM tblPartyBalance ORDER BY VoucherType"));
    while (q.next())
        types << q.value(0).toString();
    return types;
}
