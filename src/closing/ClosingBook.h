#pragma once

#include "foundation/Verdict.h"

#include <QDate>
#include <QString>
#include <optional>

class Database;

// The settings row of tblConfig as the configuration frame shows it: each value as the text of its box.
struct ConfigText
{
    QString valueInPoints;    // "YES" or "NO"
    QString decimalPointsYes; // places amounts keep when ValueInPoints is "YES"
    QString decimalPointsNo;  // places amounts keep when ValueInPoints is "NO"
    QString child;            // the child age in days; empty stores 2920

    bool operator==(const ConfigText &) const = default;
};

// The company-wide state of the closing window: the closing date (tblClosingDate, at most one row) and the
// configuration (tblConfig, one row). Saving either changes the database only; the running program keeps
// its rounding until its next start, and the window sets OpenDate itself after a new closing date.
class ClosingBook
{
public:
    static constexpr int DefaultChildAge = 2920;
    static constexpr int MaxDecimalPoints = 4; // amounts are held to four places

    explicit ClosingBook(Database &db) : db_(db) {}

    // The stored closing date, or an invalid date when there is none.
    QDate closingDate() const;
    // Stores `date` as the closing date: the row is inserted when the table is empty, rewritten otherwise.
    // The stored date is re-read under lock first: a date before it (another workstation closed further
    // meanwhile) is refused rather than reopening days that were closed.
    Verdict saveClosingDate(const QDate &date);

    // The settings row, or nullopt when the database has none.
    std::optional<ConfigText> readConfig() const;
    // The save check: "YES" or "NO", whole numbers of places from 0 to 4, a child age of whole days.
    // Normalises the values as they are stored (an empty child age becomes 2920, "yes" becomes "YES").
    static Verdict checkConfig(ConfigText &values);
    // Checks and stores the settings; `values` is left as stored.
    Verdict saveConfig(ConfigText &values);

    // Inside a writing transaction: the stored closing date, with its row locked against every other
    // writer until the transaction ends (on PostgreSQL FOR UPDATE, which the FOR SHARE reads of the
    // voucher, booking and alert writes wait for; SQLite's write lock covers the whole file already).
    QDate lockClosingDate();
    // Inside a writing transaction: stores `date`, inserting the row when the table is empty.
    void writeClosingDate(const QDate &date);
    // The statement writeClosingDate() runs, with the date as its one value.
    static QString writeClosingDateSql();
    // The window's date check against a limit read inside the transaction: `date` is refused, with the
    // check's own message and `field` to focus, when it lies before `firstAllowed` (no limit when invalid).
    // A new closing date or an end-year date may not lie before the stored closing date; a removal date
    // not before the day after it.
    static Verdict checkNotBefore(const QDate &date, const QDate &firstAllowed, const QString &field);

private:
    Database &db_;
};
