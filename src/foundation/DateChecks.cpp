/*
 * Turns masked dd/MM/yyyy text and the closing date in tblClosingDate into verdicts. CheckDate
 * checks format and calendar, CheckEntryDate adds the open-date limit on top of it, and
 * CheckClosingDate refuses dates on or before the closing date. The ForWrite reads must run inside
 * the writer's transaction, where PostgreSQL keeps the row locked until commit or rollback.
 */
#include "foundation/DateChecks.h"

#include "foundation/Database.h"
#include "foundation/DateText.h"

namespace {

const QString DateMissing = QStringLiteral("Date is missing, please enter proper date");
const QString WrongDate = QStringLiteral("Wrong date, please enter correct date");
const QString ClosedWithStop = QStringLiteral("Sorry, you enter wrong date because data has closed at this date.");
const QString ClosedNoStop = QStringLiteral("Sorry, you enter wrong date because data has closed at this date");
const QString ClosingMissing = QStringLiteral("Closing date is missing, please specify closing date");

} // namespace

Verdict CheckDate(const QString &maskText, const QString &field, QDate *date)
{
    // A box left unfilled still holds mask '_' or spaces, so any of them, or a length other than
    // 10, counts as no date at all.
    if (maskText.size() != 10 || maskText.contains(u'_') || maskText.contains(u' '))
        return Verdict::refused(DateMissing, field);
    const QDate read = DateText::fromDmy(maskText);
    // fromDmy gives an invalid date for bad digits or a day that does not exist, e.g. 31/04/2021.
    if (!read.isValid() || read.year() < 1800)
        return Verdict::refused(WrongDate, field);
    if (date)
        *date = read;
    return Verdict::passed();
}

Verdict CheckEntryDate(const QString &maskText, const QDate &openDate, const QString &field, QDate *date)
{
    QDate read;
    if (const Verdict v = CheckDate(maskText, field, &read); !v)
        return v;
    // An invalid openDate means no closing date is set, so nothing is refused here.
    if (openDate.isValid() && read < openDate)
        return Verdict::refused(ClosedWithStop, field);
    if (date)
        *date = read;
    return Verdict::passed();
}

QDate ReadClosingDate(Database &db)
{
    return DateText::fromSql(db.scalar(QStringLiteral("SELECT ClosingDate FROM tblClosingDate")));
}

QDate OpenDateOf(const QDate &closingDate)
{
    return closingDate.isValid() ? closingDate.addDays(1) : QDate();
}

Verdict CheckClosingDate(const QDate &closingDate, const QString &maskText, const QString &field)
{
    // No field is passed, so the refusal sends the focus nowhere.
    if (!closingDate.isValid())
        return Verdict::refused(ClosingMissing);
    const QDate date = DateText::fromDmy(maskText);
    // Text that does not parse is refused with the same closed-date message as a date that is too
    // early.
    if (!date.isValid() || date <= closingDate)
        return Verdict::refused(ClosedNoStop, field);
    return Verdict::passed();
}

QDate ReadClosingDateForWrite(Database &db)
{
    // The FOR SHARE lock lasts only until the transaction ends, so outside one it would protect
    // nothing.
    Q_ASSERT(db.inTransaction());
    const QString sql = db.isPostgres() ? QStringLiteral("SELECT ClosingDate FROM tblClosingDate FOR SHARE")
                                        : QStringLiteral("SELECT ClosingDate FROM tblClosingDate");
    return DateText::fromSql(db.scalar(sql));
}

Verdict CheckClosingDateForWrite(Database &db, const QDate &date)
{
    // No field is passed: a refusal here sends the focus to no box.
    return CheckClosingDate(ReadClosingDateForWrite(db), DateText::toDmy(date));
}

Verdict CheckClosingDate(Database &db, const QString &maskText, const QString &field)
{
    return CheckClosingDate(ReadClosingDate(db), maskText, field);
}
