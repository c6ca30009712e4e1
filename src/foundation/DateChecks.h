#pragma once

#include "foundation/Verdict.h"

#include <QDate>
#include <QString>

class Database;

// The date checks. Each takes the masked box's text and the box's objectName (`field`), and answers with
// a verdict whose refusal sends the focus back to that box; the checks that read the date give it in
// `date` when it passed.

// Format and calendar (Gregorian: 29/02/1900 and 29/02/2100 are wrong dates; years before 1800 too).
Verdict CheckDate(const QString &maskText, const QString &field = QString(), QDate *date = nullptr);
// As CheckDate, and refuses a date before the first date open for entry.
Verdict CheckEntryDate(const QString &maskText, const QDate &openDate, const QString &field = QString(), QDate *date = nullptr);
// Refuses a date on or before the closing date in tblClosingDate. A missing closing date is refused
// without sending the focus anywhere.
Verdict CheckClosingDate(Database &db, const QString &maskText, const QString &field = QString());
// The same rule with the closing date already at hand (an invalid date means "missing").
Verdict CheckClosingDate(const QDate &closingDate, const QString &maskText, const QString &field = QString());

// The closing-date rule as it stands now, for a writing action inside its transaction: another workstation
// may have moved the closing date since this one read it. On PostgreSQL the closing-date row is read FOR
// SHARE, so moving the closing date waits for this transaction to end, and the other way round.
Verdict CheckClosingDateForWrite(Database &db, const QDate &date);
// The closing date as CheckClosingDateForWrite reads it (locked on PostgreSQL until the transaction
// ends), for a writing action that applies the open-date rule of CheckEntryDate: no row, no limit.
QDate ReadClosingDateForWrite(Database &db);

// The closing date in tblClosingDate, or an invalid date when the table has no row.
QDate ReadClosingDate(Database &db);
// The first date open for entry: closing date + 1, or an invalid date (no limit) when no closing date
// is set, so that every date from 1800 on passes the open-date test.
QDate OpenDateOf(const QDate &closingDate);
