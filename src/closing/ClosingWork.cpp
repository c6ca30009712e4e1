#include "closing/ClosingWork.h"

#include "backup/BackupRestore.h"
#include "closing/ClosingBook.h"
#include "foundation/Database.h"

Verdict ClosingWork::run(const QString &safetyBackup, const Check &check, const QList<WorkStep> &steps, const WorkProgress &progress)
{
    Q_ASSERT(!db_.inTransaction()); // the backup must see the book as it stands, and the work be its own transaction
    const int total = int(steps.size()) + 4; // backup, check, the statements, saving, completed
    const auto report = [&](int step, const QString &what) {
        if (progress)
            progress(step, total, what);
    };

    report(1, QStringLiteral("Writing the safety backup"));
    const Verdict backup = BackupRestore(db_.params()).backupToFile(safetyBackup);
    if (!backup)
        return Verdict::refused(QStringLiteral("%1 has not started, because the safety backup could not be written. %2").arg(name_, backup.message));

    Verdict verdict;
    db_.transact([&] {
        report(2, QStringLiteral("Checking the closing date"));
        verdict = check(ClosingBook(db_).lockClosingDate());
        if (!verdict)
            return;
        int step = 3;
        for (const WorkStep &s : steps) {
            report(step++, s.what);
            // A statement without values (LOCK, CREATE and DROP TABLE) is run unprepared: PostgreSQL's
            // PREPARE takes only queries and data changes.
            if (s.values.isEmpty())
                db_.execUtility(s.sql);
            else
                db_.exec(s.sql, s.values);
        }
        report(step, QStringLiteral("Saving"));
    });
    if (verdict)
        report(total, QStringLiteral("Completed"));
    return verdict;
}
