/*
 * Builds end-year processing as an ordered list of SQL steps and hands them to ClosingWork, which
 * writes the safety backup and runs them in one transaction. statements() builds the steps from
 * the date, the user name and the entry date, binding each date as the text DateText::toSql gives.
 * run() checks the date against the stored closing date once before the backup and gives
 * ClosingWork the same check as a function of a closing date. The steps depend on their order:
 * tmpEndYear is filled first, then used to rewrite kept opening lines, delete the rest and insert
 * new ones, and is dropped last.
 */
#include "closing/EndYearProcess.h"

#include "closing/ClosingBook.h"
#include "foundation/Database.h"
#include "foundation/DateText.h"

QList<WorkStep> EndYearProcess::statements(const QDate &date, const QString &userName, const QDate &entryDate) const
{
    // One bound value serves every step that takes the date, so all of them cut at the same day.
    const QVariant d = DateText::toSql(date);
    // In a SELECT list PostgreSQL cannot tell a parameter's type from the column it goes into.
    const QString dateValue = db_.isSqlite() ? QStringLiteral("?") : QStringLiteral("CAST(? AS DATE)");
    // The account's name from tblPartyInfo when its code is there; otherwise the name tmpEndYear
    // took from the lines, which is the largest of the names they carry.
    const QString name = QStringLiteral("COALESCE((SELECT a.PartyName FROM tblPartyInfo a WHERE a.PartyCode = o.PartyCode), o.LineName)");
    // Splits a balance onto its side. A balance of 250 gives debit 250 and credit 0; -250 gives
    // debit 0 and credit 250; zero gives 0 on both.
    const QString sides = QStringLiteral("CASE WHEN o.Balance >= 0 THEN o.Balance ELSE 0 END, "
                                         "CASE WHEN o.Balance < 0 THEN 0 - o.Balance ELSE 0 END, o.Balance");
    QList<WorkStep> steps;
    if (db_.isPostgres()) // no other workstation writes the book meanwhile; reading it stays possible
        steps.append({QStringLiteral("Locking the book"), QStringLiteral("LOCK TABLE tblPartyBalance IN SHARE ROW EXCLUSIVE MODE"), {}});
    steps += {
        {QStringLiteral("Setting the closing date"), ClosingBook::writeClosingDateSql(), {d}},
        {QStringLiteral("Removing other services up to the date"), QStringLiteral("DELETE FROM tblOtherServices WHERE ServiceDate <= ?"), {d}},
        {QStringLiteral("Adding up the balances"),
         QStringLiteral("CREATE TEMP TABLE tmpEndYear (PartyCode TEXT NOT NULL PRIMARY KEY, LineName TEXT NOT NULL, "
                        "Balance BIGINT NOT NULL, KeepSrNo BIGINT)"),
         {}},
        {QStringLiteral("Adding up the balances"),
         QStringLiteral("INSERT INTO tmpEndYear (PartyCode, LineName, Balance, KeepSrNo) "
                        "SELECT PartyCode, MAX(PartyName), SUM(PartyBalance), "
                        "MIN(CASE WHEN PartyDesc = 'OPENING BALANCE' AND VoucherType = 'JV' AND VoucherNo = 0 THEN SrNo END) "
                        "FROM tblPartyBalance WHERE VDate <= ? GROUP BY PartyCode"),
         {d}},
        {QStringLiteral("Rewriting the opening balances"),
         QStringLiteral("UPDATE tblPartyBalance SET VDate = ?, PartyName = %1, "
                        "PartyDR = CASE WHEN o.Balance >= 0 THEN o.Balance ELSE 0 END, "
                        "PartyCR = CASE WHEN o.Balance < 0 THEN 0 - o.Balance ELSE 0 END, PartyBalance = o.Balance "
                        "FROM tmpEndYear o WHERE tblPartyBalance.SrNo = o.KeepSrNo").arg(name),
         {d}},
        {QStringLiteral("Removing the lines up to the date"),
         QStringLiteral("DELETE FROM tblPartyBalance WHERE VDate <= ? "
                        "AND SrNo NOT IN (SELECT KeepSrNo FROM tmpEndYear WHERE KeepSrNo IS NOT NULL)"),
         {d}},
        {QStringLiteral("Writing the new opening balances"),
         QStringLiteral("INSERT INTO tblPartyBalance (VoucherType, VoucherNo, VDate, PartyCode, PartyName, PartyDR, PartyCR, "
                        "PartyBalance, PartyDesc, UserName, EntryDate) "
                        "SELECT 'JV', 0, %1, o.PartyCode, %2, %3, 'OPENING BALANCE', CAST(? AS TEXT), %1 "
                        "FROM tmpEndYear o WHERE o.KeepSrNo IS NULL ORDER BY o.PartyCode").arg(dateValue, name, sides),
         {d, userName, DateText::toSql(entryDate)}},
        {QStringLiteral("Finishing"), QStringLiteral("DROP TABLE tmpEndYear"), {}},
    };
    return steps;
}

Verdict EndYearProcess::run(const QDate &date, const QString &userName, const QDate &entryDate, const QString &safetyBackup,
                            const WorkProgress &progress)
{
    // The stored closing date itself is allowed: a second run up to the same date in the same program run
    // (whose OpenDate has not moved) rewrites the same opening lines.
    const auto check = [&](const QDate &storedClosing) { return ClosingBook::checkNotBefore(date, storedClosing, QStringLiteral("mskDate")); };
    // Checked before the backup too, so a stale date costs no backup.
    if (const Verdict early = check(ClosingBook(db_).closingDate()); !early)
        return early;
    return ClosingWork(db_, QStringLiteral("End year processing")).run(safetyBackup, check, statements(date, userName, entryDate), progress);
}
