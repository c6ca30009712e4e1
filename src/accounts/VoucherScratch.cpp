/*
 * Keeps the voucher being edited as rows of tblPartyBalanceEmpty. The DBCR column flags each row
 * INSERT, UPDATE or DELETE for the save. addLine and changeLine each run in a transaction that
 * also moves the header onto every row. loadPosted fills the table from a posted voucher.
 * lineSerial_ survives clear(), so the serial only grows.
 */
#include "accounts/VoucherScratch.h"

#include "foundation/Database.h"
#include "foundation/DateText.h"
#include "foundation/Lookups.h"

namespace {

// The order of these columns fixes the indexes 0 to 9 that lineOf reads.
const QString LineColumns = QStringLiteral("SrNo, VoucherType, VoucherNo, VDate, PartyCode, PartyName, PartyDesc, PartyDR, PartyCR, DBCR");

VoucherLine lineOf(const QSqlQuery &q)
{
    VoucherLine l;
    l.serial = q.value(0).toLongLong();
    // Columns 1 to 3 (type, number and date) become the line's header.
    l.header = {q.value(1).toString(), q.value(2).toInt(), DateText::fromSql(q.value(3))};
    l.code = q.value(4).toString();
    l.name = q.value(5).toString();
    l.desc = q.value(6).toString();
    l.debit = Money::fromDb(q.value(7));
    l.credit = Money::fromDb(q.value(8));
    l.flag = q.value(9).toString();
    return l;
}

// PartyDR, PartyCR, PartyBalance of a line: a debit line is (amount, 0, amount), a credit line (0, amount, -amount).
QVariantList amounts(Side side, Money amount)
{
    // PartyBalance is signed, positive for a debit and negative for a credit.
    if (side == Side::Debit)
        return {amount.toDb(), 0, amount.toDb()};
    return {0, amount.toDb(), (-amount).toDb()};
}

} // namespace

void VoucherScratch::clear()
{
    // Only rows are deleted; lineSerial_ is left as it is.
    db_.exec(QStringLiteral("DELETE FROM tblPartyBalanceEmpty"));
}

qint64 VoucherScratch::nextSerial()
{
    // MAX over an empty table is NULL, which reads as 0. Example: counter 7 and table max 4 give
    // 8; counter 2 and table max 9 give 10.
    const qint64 highest = db_.scalar(QStringLiteral("SELECT MAX(SrNo) FROM tblPartyBalanceEmpty")).toLongLong();
    lineSerial_ = std::max(lineSerial_, highest) + 1;
    return lineSerial_;
}

qint64 VoucherScratch::addLine(const VoucherHeader &header, const QString &code, const QString &name, const QString &desc, Side side,
                               Money amount)
{
    qint64 serial = 0;
    db_.transact([&] {
        serial = nextSerial();
        // The values follow the column list: serial to name, then DR, CR and balance from
        // amounts(), then the description last.
        db_.exec(QStringLiteral("INSERT INTO tblPartyBalanceEmpty (SrNo, VoucherType, VoucherNo, VDate, PartyCode, PartyName, "
                                "PartyDR, PartyCR, PartyBalance, PartyDesc, DBCR) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'INSERT')"),
                 QVariantList{serial, header.type, header.number, DateText::toSql(header.date), code, name} + amounts(side, amount)
                     + QVariantList{desc});
        // This runs after the insert, so the header now in the boxes reaches the new line and
        // every older one.
        setHeader(header);
    });
    return serial;
}

void VoucherScratch::changeLine(qint64 serial, const VoucherHeader &header, const QString &code, const QString &name,
                                const QString &desc, Side side, Money amount)
{
    db_.transact([&] {
        setHeader(header);
        // The CASE keeps a never-posted line as INSERT, so the save inserts it instead of updating
        // a posted row. An unknown serial changes no row, but setHeader has already run.
        db_.exec(QStringLiteral("UPDATE tblPartyBalanceEmpty SET PartyCode = ?, PartyName = ?, PartyDR = ?, PartyCR = ?, "
                                "PartyBalance = ?, PartyDesc = ?, DBCR = CASE WHEN DBCR = 'INSERT' THEN 'INSERT' ELSE 'UPDATE' END "
                                "WHERE SrNo = ?"),
                 QVariantList{code, name} + amounts(side, amount) + QVariantList{desc, serial});
    });
}

void VoucherScratch::removeLine(qint64 serial, bool keepAsDeleted)
{
    // A DELETE row stays for the save to act on; lines() and totals() skip it.
    if (keepAsDeleted)
        db_.exec(QStringLiteral("UPDATE tblPartyBalanceEmpty SET DBCR = 'DELETE' WHERE SrNo = ?"), {serial});
    else
        db_.exec(QStringLiteral("DELETE FROM tblPartyBalanceEmpty WHERE SrNo = ?"), {serial});
}

void VoucherScratch::setHeader(const VoucherHeader &header)
{
    // There is no WHERE clause, so every row, DELETE-flagged ones included, takes the header.
    db_.exec(QStringLiteral("UPDATE tblPartyBalanceEmpty SET VoucherType = ?, VoucherNo = ?, VDate = ?"),
             {header.type, header.number, DateText::toSql(header.date)});
}

int VoucherScratch::loadPosted(const VoucherHeader &posted)
{
    const QVariantList key{posted.type, posted.number, DateText::toSql(posted.date)};
    int copied = 0;
    db_.transact([&] {
        // Each row keeps its posted SrNo and also records it in PostedSrNo. Rows of the cash
        // account are skipped, and every copied row is flagged UPDATE.
        db_.exec(QStringLiteral("INSERT INTO tblPartyBalanceEmpty (SrNo, VoucherType, VoucherNo, VDate, PartyCode, PartyName, PartyDR, "
                                "PartyCR, PartyBalance, PartyDesc, InvoiceNo, NameOfShip, DBCR, PostedSrNo) "
                                "SELECT SrNo, VoucherType, VoucherNo, VDate, PartyCode, PartyName, PartyDR, PartyCR, PartyBalance, "
                                "PartyDesc, InvoiceNo, NameOfShip, 'UPDATE', SrNo FROM tblPartyBalance "
                                "WHERE VoucherType = ? AND VoucherNo = ? AND VDate = ? AND PartyCode <> ?"),
                 key + QVariantList{QString::fromLatin1(CashAccountCode)});
        // This counts the whole table, so it equals the lines copied only when the table was empty
        // beforehand.
        copied = db_.scalar(QStringLiteral("SELECT COUNT(*) FROM tblPartyBalanceEmpty")).toInt();
        // The posted cash row is not copied but keeps its serial: new lines go above it too.
        const qint64 highest = db_.scalar(QStringLiteral("SELECT MAX(SrNo) FROM tblPartyBalance WHERE VoucherType = ? AND VoucherNo = ? "
                                                         "AND VDate = ?"),
                                          key)
                                   .toLongLong();
        // Example: posted serials 40 and 41 plus cash row 42 set the counter to 42, so the next
        // new line gets 43.
        lineSerial_ = std::max(lineSerial_, highest);
    });
    return copied;
}

VoucherTotals VoucherScratch::totals(bool leaveOutCash) const
{
    // Only INSERT and UPDATE rows are summed, so lines flagged DELETE do not count.
    QSqlQuery q = db_.exec(QStringLiteral("SELECT COUNT(*), SUM(PartyDR), SUM(PartyCR) FROM tblPartyBalanceEmpty "
                                          "WHERE DBCR IN ('INSERT', 'UPDATE') AND PartyCode <> ?"),
                           {leaveOutCash ? QString::fromLatin1(CashAccountCode) : QString()});
    VoucherTotals t;
    // With no rows, SUM is NULL; the COUNT test leaves `any` false and both totals at their
    // defaults.
    if (q.next() && q.value(0).toLongLong() > 0) {
        t.any = true;
        t.debit = Money::fromDb(q.value(1));
        t.credit = Money::fromDb(q.value(2));
    }
    return t;
}

std::optional<VoucherLine> VoucherScratch::line(qint64 serial) const
{
    QSqlQuery q = db_.exec(QStringLiteral("SELECT %1 FROM tblPartyBalanceEmpty WHERE SrNo = ?").arg(LineColumns), {serial});
    // Unlike lines(), this reads a row of any flag, DELETE included.
    if (!q.next())
        return std::nullopt;
    return lineOf(q);
}

QList<VoucherLine> VoucherScratch::lines() const
{
    QList<VoucherLine> list;
    // DELETE rows are left out; ordering by SrNo keeps lines in the order they were made.
    QSqlQuery q = db_.exec(QStringLiteral("SELECT %1 FROM tblPartyBalanceEmpty WHERE DBCR IN ('INSERT', 'UPDATE') ORDER BY SrNo").arg(LineColumns));
    while (q.next())
        list.append(lineOf(q));
    return list;
}
