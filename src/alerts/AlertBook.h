#pragma once

#include "foundation/KeysetPager.h"
#include "foundation/Verdict.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class Database;

// An alert as the alert window shows it: the texts of its boxes. The event date is kept as typed
// ("__/__/____" when left empty); the alert date is a date.
struct Alert
{
    qint64 srNo = 0; // the stored alert's key; 0 for none
    QString status, subject, alertDate, eventDate, amount, remarks;
    QString userName, entryDate; // who wrote the alert last and on which day; not edited on screen

    bool operator==(const Alert &) const = default;
};

// Alerts (tblAlert): reminders that are open ("PROCESS") until they are done ("COMPLETE").
class AlertBook
{
public:
    static inline const QString Process = QStringLiteral("PROCESS");
    static inline const QString Complete = QStringLiteral("COMPLETE");

    explicit AlertBook(Database &db) : db_(db) {}

    // The number the next alert is expected to get: the highest number plus one, 1 on an empty table.
    qint64 nextAlertNo() const;
    // The subjects used before.
    QStringList subjects() const;

    // The checks at the Save and Modify buttons: the alert date is a real date open for entry, and the
    // amount a whole number (the event date is never checked).
    Verdict check(const Alert &alert, const QDate &openDate) const;
    Verdict save(const Alert &alert, const QString &userName, const QDate &entryDate);
    std::optional<Alert> load(qint64 srNo) const;
    // Rewrites the loaded alert from `edited` (completing it, or opening it again, is a modification of
    // its status); `loaded` becomes the alert as now stored.
    Verdict modify(Alert &loaded, const Alert &edited, const QString &userName, const QDate &entryDate);
    Verdict remove(Alert &loaded);

    // The grid: the alerts of one status, by alert date and number.
    std::unique_ptr<KeysetPager> grid(const QStringList &fields, const QString &status) const;

private:
    Database &db_;
};
