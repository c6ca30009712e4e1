/*
 * Removes other services and party-balance lines dated after a given date, as ClosingWork with a
 * safety backup. The date may not lie before OpenDateOf the stored closing date. It is checked
 * once early, without a lock, and again under lock inside the work's transaction.
 */
#include "closing/DataRemoval.h"

#include "closing/ClosingBook.h"
#include "foundation/DateChecks.h"
#include "foundation/DateText.h"

QList<WorkStep> DataRemoval::statements(const QDate &date) const
{
    const QVariant d = DateText::toSql(date);
    // "> ?" keeps the rows of the given date itself.
    return {
        {QStringLiteral("Removing other services after the date"), QStringLiteral("DELETE FROM tblOtherServices WHERE ServiceDate > ?"), {d}},
        {QStringLiteral("Removing the lines after the date"), QStringLiteral("DELETE FROM tblPartyBalance WHERE VDate > ?"), {d}},
    };
}

Verdict DataRemoval::run(const QDate &date, const QString &safetyBackup, const WorkProgress &progress)
{
    const auto check = [&](const QDate &storedClosing) {
        return ClosingBook::checkNotBefore(date, OpenDateOf(storedClosing), QStringLiteral("mskRemoveData"));
    };
    if (const Verdict early = check(ClosingBook(db_).closingDate()); !early)
        return early;
    return ClosingWork(db_, QStringLiteral("Removal of data")).run(safetyBackup, check, statements(date), progress);
}
