/*
 * Reads and writes the closing date and the settings row through the shared Database.
 * saveClosingDate checks the date once outside any transaction. It then re-reads the stored date
 * under lock and writes only when the new date is not before it. ClosingWork and DataRemoval reuse
 * lockClosingDate and checkNotBefore inside their own transactions. saveConfig normalises and
 * validates the text values with checkConfig before one UPDATE.
 */
#include "closing/ClosingBook.h"

#include "foundation/Database.h"
#include "foundation/DateChecks.h"
#include "foundation/DateText.h"

#include <QRegularExpression>

namespace {

// A whole number of at most nine digits, so it always fits the INTEGER column.
std::optional<int> wholeNumber(const QString &text)
{
    // Nine digits at most keeps the value below 2147483647, so toInt cannot overflow. Leading
    // zeros pass ("007" gives 7), while signs, spaces, decimals and empty text fail.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,9}$"));
    if (!digits.match(text).hasMatch())
        return std::nullopt;
    return text.toInt();
}

} // namespace

QDate ClosingBook::closingDate() const
{
    return ReadClosingDate(db_);
}

QDate ClosingBook::lockClosingDate()
{
    Q_ASSERT(db_.inTransaction());
    return DateText::fromSql(db_.scalar(db_.isPostgres() ? QStringLiteral("SELECT ClosingDate FROM tblClosingDate FOR UPDATE")
                                                         : QStringLiteral("SELECT ClosingDate FROM tblClosingDate")));
}

QString ClosingBook::writeClosingDateSql()
{
    // An upsert pinned to Id 1, written in syntax that both SQLite and PostgreSQL accept. A second
    // save rewrites that row instead of adding one; excluded.ClosingDate is the value just
    // offered.
    return QStringLiteral("INSERT INTO tblClosingDate (Id, ClosingDate) VALUES (1, ?) "
                          "ON CONFLICT (Id) DO UPDATE SET ClosingDate = excluded.ClosingDate");
}

void ClosingBook::writeClosingDate(const QDate &date)
{
    db_.exec(writeClosingDateSql(), {DateText::toSql(date)});
}

Verdict ClosingBook::checkNotBefore(const QDate &date, const QDate &firstAllowed, const QString &field)
{
    return CheckEntryDate(DateText::toDmy(date), firstAllowed, field);
}

Verdict ClosingBook::saveClosingDate(const QDate &date)
{
    // An invalid limit means no limit, so this first pass applies only CheckEntryDate's own
    // checks, without opening a transaction.
    Verdict verdict = checkNotBefore(date, QDate(), QStringLiteral("mskDate"));
    if (!verdict)
        return verdict;
    db_.transact([&] {
        // The stored date itself is the limit, not the day after: saving the same date again is harmless.
        verdict = checkNotBefore(date, lockClosingDate(), QStringLiteral("mskDate"));
        if (verdict)
            writeClosingDate(date);
    });
    return verdict;
}

std::optional<ConfigText> ClosingBook::readConfig() const
{
    QSqlQuery q = db_.exec(QStringLiteral("SELECT ValueInPoints, DecimalPointsYes, DecimalPointsNo, Child FROM tblConfig"));
    if (!q.next())
        return std::nullopt;
    return ConfigText{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString()};
}

Verdict ClosingBook::checkConfig(ConfigText &values)
{
    // " yes" becomes "YES"; anything other than YES or NO after that is refused.
    values.valueInPoints = values.valueInPoints.trimmed().toUpper();
    if (values.valueInPoints != QLatin1String("YES") && values.valueInPoints != QLatin1String("NO"))
        return Verdict::refused(QStringLiteral("Value in points must be YES or NO, please select value in points"),
                                QStringLiteral("cmbValueInPoints"));
    const auto places = [](const QString &text) {
        // "0" through "4" pass; "5", "" and "2.5" are refused.
        const auto n = wholeNumber(text);
        return n && *n <= MaxDecimalPoints;
    };
    const QString placesMessage = QStringLiteral("Decimal points must be a whole number from 0 to %1, please enter decimal points")
                                      .arg(MaxDecimalPoints);
    if (!places(values.decimalPointsYes))
        return Verdict::refused(placesMessage, QStringLiteral("txtDecimalPointsYes"));
    if (!places(values.decimalPointsNo))
        return Verdict::refused(placesMessage, QStringLiteral("txtDecimalPointsNo"));
    // Only truly empty text gets the default; " " is not empty and is refused below.
    if (values.child.isEmpty())
        values.child = QString::number(DefaultChildAge);
    if (!wholeNumber(values.child))
        return Verdict::refused(QStringLiteral("Child age must be a whole number of days, please enter child age"),
                                QStringLiteral("txtChild"));
    return Verdict::passed();
}

Verdict ClosingBook::saveConfig(ConfigText &values)
{
    Verdict verdict = checkConfig(values);
    if (!verdict)
        return verdict;
    db_.transact([&] {
        // The place counts and child age are converted with toInt only after checkConfig has
        // proved them digits. With no WHERE clause, every row of tblConfig is updated.
        const QSqlQuery updated = db_.exec(QStringLiteral("UPDATE tblConfig SET ValueInPoints = ?, DecimalPointsYes = ?, "
                                                          "DecimalPointsNo = ?, Child = ?"),
                                           {values.valueInPoints, values.decimalPointsYes.toInt(), values.decimalPointsNo.toInt(),
                                            values.child.toInt()});
        // No row matched, so nothing was changed.
        if (updated.numRowsAffected() == 0)
            verdict = Verdict::refused(QStringLiteral("The settings row is missing from this database, so the configuration was not saved"));
    });
    return verdict;
}
