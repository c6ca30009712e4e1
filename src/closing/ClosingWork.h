#pragma once

#include "foundation/Verdict.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantList>
#include <functional>

class Database;

// One statement of closing work, with its values and what the progress display says while it runs. A
// statement without values is run as it stands, unprepared.
struct WorkStep
{
    QString what;
    QString sql;
    QVariantList values;
};

// Step `step` of `steps` is starting; `what` says what it does. The window shows it on its progress bar.
using WorkProgress = std::function<void(int step, int steps, const QString &what)>;

// The frame that end-year processing and the removal of data both run in, so that neither can skip a part:
//  1. a safety backup of the whole database to a file; when it fails, nothing starts;
//  2. one transaction that locks the stored closing date, checks the work's date against it again
//     (another workstation may have closed further since the window checked) and runs the statements.
// A failing statement, or the program killed at any moment, therefore leaves the book exactly as it was.
class ClosingWork
{
public:
    using Check = std::function<Verdict(const QDate &storedClosing)>;

    // `name` names the work in the message given when its safety backup fails ("End year processing").
    ClosingWork(Database &db, const QString &name) : db_(db), name_(name) {}

    // Throws DbError when a statement fails (everything is rolled back then).
    Verdict run(const QString &safetyBackup, const Check &check, const QList<WorkStep> &steps, const WorkProgress &progress);

private:
    Database &db_;
    QString name_;
};
