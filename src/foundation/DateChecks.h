#pragma once

#include <QDate>
#include <QString>

class Database;

// The verdict of a date check: whether the date passed and, when it did not, the exact message to show
// and whether the date box should get the focus back (every refusal but a missing closing date).
struct DateVerdict
{
    bool ok = false;
    QString message;
    bool focusBox = true;
    QDate date; // the date read, when the text was a real day

    explicit operator bool() const { return ok; }
};

// Format and calendar (Gregorian: 29/02/1900 and 29/02/2100 are wrong dates; years before 1800 too).
DateVerdict CheckDate(const QString &maskText);
// As CheckDate, and refuses a date before the first date open for entry.
DateVerdict CheckEntryDate(const QString &maskText, const QDate &openDate);
// Refuses a date on or before the closing date in tblClosingDate (or says the closing date is missing).
DateVerdict CheckClosingDate(Database &db, const QString &maskText);
// The same rule with the closing date already at hand (an invalid date means "missing").
DateVerdict CheckClosingDate(const QDate &closingDate, const QString &maskText);

// The closing-date rule as it stands now, for a writing action inside its transaction: another workstation
// may have moved the closing date since this one read it. On PostgreSQL the closing-date row is read FOR
// SHARE, so moving the closing date waits for this transaction to end, and the other way round.
DateVerdict CheckClosingDateForWrite(Database &db, const QDate &date);
// The closing date as CheckClosingDateForWrite reads it (locked on PostgreSQL until the transaction
// ends), for a writing action that applies the open-date rule of CheckEntryDate: no row, no limit.
QDate ReadClosingDateForWrite(Database &db);

// The closing date in tblClosingDate, or an invalid date when the table has no row.
QDate ReadClosingDate(Database &db);
// The first date open for entry: closing date + 1, or an invalid date (no limit) when no closing date
// is set, so that every date from 1800 on passes the open-date test.
QDate OpenDateOf(const QDate &closingDate);
