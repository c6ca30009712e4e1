/*
 * Stores alerts in tblAlert through one shared RowTable, which maps columns to Alert fields and
 * does the insert, read, update and delete work. This file adds the entry checks, stamps each
 * written alert with the user and the entry day, and builds the grid's keyset pager. Each write
 * hands check to RowTable as a callback taking the open date, together with the success message
 * and the box to focus afterwards.
 */
#include "alerts/AlertBook.h"

#include "foundation/DateChecks.h"
#include "foundation/DateText.h"
#include "foundation/DistinctValues.h"
#include "foundation/KeysetPager.h"
#include "foundation/RowTable.h"

#include <limits>

namespace {

const QString Table = QStringLiteral("tblAlert");

const RowTable<Alert> &table()
{
    using K = CellKind;
    // The table is built once, on first use. SrNo is the key read back into Alert::srNo. AlertDate
    // is stored as a date and EventDate as text, matching how Alert keeps them.
    static const RowTable<Alert> t(Table, QStringLiteral("alert"), QStringLiteral("SrNo"), &Alert::srNo,
                                   {{QStringLiteral("Status"), K::Text, &Alert::status},
                                    {QStringLiteral("Subject"), K::Text, &Alert::subject},
                                    {QStringLiteral("AlertDate"), K::Date, &Alert::alertDate},
                                    {QStringLiteral("EventDate"), K::Text, &Alert::eventDate},
                                    {QStringLiteral("Amount"), K::Count, &Alert::amount},
                                    {QStringLiteral("Remarks"), K::Text, &Alert::remarks},
                                    {QStringLiteral("UserName"), K::Text, &Alert::userName},
                                    {QStringLiteral("EntryDate"), K::Date, &Alert::entryDate}},
                                   true, {&Alert::alertDate, QStringLiteral("mskAlertDate")});
    return t;
}

Alert stamped(Alert a, const QString &userName, const QDate &entryDate)
{
    a.userName = userName;
    // The entry day is written as dd/mm/yyyy text, the form the other shown dates use.
    a.entryDate = DateText::toDmy(entryDate);
    return a;
}

// Digits only, as the amount box lets through; empty is 0, as the box shows it once left.
bool isWholeAmount(const QString &text)
{
    bool ok = true;
    // Only ASCII digits pass. Digits from other scripts fail even though isDigit accepts them. For
    // example, "123" passes, "12a" and "-5" fail, and "3000000000" fails because it is above the
    // int range.
    for (QChar c : text)
        ok = ok && c.isDigit() && c.unicode() < 128;
    return ok && (text.isEmpty() || text.toLongLong() <= std::numeric_limits<int>::max());
}

} // namespace

qint64 AlertBook::nextAlertNo() const
{
    // MAX over an empty table is NULL, which toLongLong turns into 0, so the first number is 1.
    return db_.scalar(QStringLiteral("SELECT MAX(SrNo) FROM tblAlert")).toLongLong() + 1;
}

QStringList AlertBook::subjects() const
{
    return DistinctValues(db_, Table, QStringLiteral("Subject"));
}

Verdict AlertBook::check(const Alert &alert, const QDate &openDate) const
{
    // The date is checked first, so an alert with both a bad date and a bad amount reports only
    // the date.
    if (const auto d = CheckEntryDate(alert.alertDate, openDate); !d)
        return Verdict::refused(d.message, QStringLiteral("mskAlertDate"));
    if (!isWholeAmount(alert.amount))
        return Verdict::refused(QStringLiteral("Amount is not a whole number, please enter proper amount"), QStringLiteral("txtAmount"));
    return Verdict::passed();
}

Verdict AlertBook::save(const Alert &alert, const QString &userName, const QDate &entryDate)
{
    // The check sees the unstamped alert; only the stored copy carries the user and entry day.
    return table().save(db_, stamped(alert, userName, entryDate), [&](const QDate &openDate) { return check(alert, openDate); },
                        {true, QStringLiteral("Alert Detail has added successfully"), QStringLiteral("cmbSubject")});
}

std::optional<Alert> AlertBook::load(qint64 srNo) const
{
    return table().read(db_, srNo);
}

Verdict AlertBook::modify(Alert &loaded, const Alert &edited, const QString &userName, const QDate &entryDate)
{
    return table().modify(db_, loaded, stamped(edited, userName, entryDate), [&](const QDate &openDate) { return check(edited, openDate); },
                          {true, QStringLiteral("Alert Detail has modified successfully"), QStringLiteral("cmbSubject")});
}

Verdict AlertBook::remove(Alert &loaded)
{
    return table().remove(db_, loaded, {true, QStringLiteral("Alert Detail has deleted successfully"), QStringLiteral("cmbSubject")});
}

std::unique_ptr<KeysetPager> AlertBook::grid(const QStringList &fields, const QString &status) const
{
    // Rows are limited to the given status, bound to the placeholder. They are ordered by
    // AlertDate and then SrNo, so rows sharing a date still keep a fixed order from page to page.
    KeysetPager::Query q{Table, fields, {QStringLiteral("AlertDate"), QStringLiteral("SrNo")}, {QStringLiteral("Status = ?")}, {status}, {}, {}};
    return std::make_unique<KeysetPager>(db_, q);
}
