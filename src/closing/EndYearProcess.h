#pragma once

#include "closing/ClosingWork.h"

#include <QDate>
#include <QList>
#include <QString>

class Database;

// End-year processing up to a date D: every account's lines up to D become one opening-balance line dated
// D (voucher JV 0, "OPENING BALANCE", the balance on its side), lines after D stay as they are, the
// closing date becomes D (the row is inserted when there is none) and tblOtherServices loses its rows up
// to D.
//
// Set-based, in one transaction after a safety backup (ClosingWork): the balances are added up once per
// account code into a temporary table, an opening line an account already has is rewritten in place (the
// first one, should there be several), every other line up to D is deleted with one statement, and the
// accounts without an opening line get one with one insert. Grouping is by code alone, so an account whose
// lines carry two names (a rename that reached only some of them) gets one line with its whole balance,
// under its name in the chart of accounts. The running account totals follow through the book's triggers.
class EndYearProcess
{
public:
    explicit EndYearProcess(Database &db) : db_(db) {}

    // Runs end-year processing up to `date` for `userName` (the opening lines' UserName; `entryDate` their
    // EntryDate), writing the safety backup to `safetyBackup` first. Refused when the backup fails or
    // `date` lies before the stored closing date; throws DbError when a statement fails.
    Verdict run(const QDate &date, const QString &userName, const QDate &entryDate, const QString &safetyBackup,
                const WorkProgress &progress = {});

    // The statements run inside the transaction, in order (also what the benchmark runs through the
    // database's own client).
    QList<WorkStep> statements(const QDate &date, const QString &userName, const QDate &entryDate) const;

private:
    Database &db_;
};
