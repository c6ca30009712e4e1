#include "foundation/DateChecks.h"

#include "foundation/Database.h"
#include "foundation/DateText.h"

namespace {

const QString DateMissing = QStringLiteral("Date is missing, please enter proper date");
const QString WrongDate = QStringLiteral("Wrong date, please enter correct date");
const QString ClosedWithStop = QStringLiteral("Sorry, you enter wrong date because data has closed at this date.");
const QString ClosedNoStop = QStringLiteral("Sorry, you enter wrong date because data has closed at this date");
const QString ClosingMissing = QStringLiteral("Closing date is missing, please specify closing date");

DateVerdict refuse(const QString &message, bool focusBox = true)
{
    DateVerdict v;
    v.message = message;
    v.focusBox = focusBox;
    return v;
}

} // namespace

DateVerdict CheckDate(const QString &maskText)
{
    if (maskText.size() != 10 || maskText.contains(u'_') || maskText.contains(u' '))
        return refuse(DateMissing);
    const QDate date = DateText::fromDmy(maskText);
    if (!date.isValid() || date.year() < 1800)
        return refuse(WrongDate);
    DateVerdict v;
    v.ok = true;
    v.date = date;
    return v;
}

DateVerdict CheckEntryDate(const QString &maskText, const QDate &openDate)
{
    DateVerdict v = CheckDate(maskText);
    if (v && openDate.isValid() && v.date < openDate) {
        const QDate date = v.date;
        v = refuse(ClosedWithStop);
        v.date = date;
    }
    return v;
}

QDate ReadClosingDate(Database &db)
{
    return DateText::fromSql(db.scalar(QStringLiteral("SELECT ClosingDate FROM tblClosingDate")));
}

QDate OpenDateOf(const QDate &closingDate)
{
    return closingDate.isValid() ? closingDate.addDays(1) : QDate();
}

DateVerdict CheckClosingDate(const QDate &closingDate, const QString &maskText)
{
    if (!closingDate.isValid())
        return refuse(ClosingMissing, false);
    const QDate date = DateText::fromDmy(maskText);
    if (!date.isValid() || date <= closingDate)
        return refuse(ClosedNoStop);
    DateVerdict v;
    v.ok = true;
    v.date = date;
    return v;
}

QDate ReadClosingDateForWrite(Database &db)
{
    Q_ASSERT(db.inTransaction());
    const QString sql = db.isPostgres() ? QStringLiteral("SELECT ClosingDate FROM tblClosingDate FOR SHARE")
                                        : QStringLiteral("SELECT ClosingDate FROM tblClosingDate");
    return DateText::fromSql(db.scalar(sql));
}

DateVerdict CheckClosingDateForWrite(Database &db, const QDate &date)
{
    return CheckClosingDate(ReadClosingDateForWrite(db), DateText::toDmy(date));
}

DateVerdict CheckClosingDate(Database &db, const QString &maskText)
{
    return CheckClosingDate(ReadClosingDate(db), maskText);
}
