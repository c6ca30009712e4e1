// Runs end-year processing or the removal of data in a process of its own, so that a test can kill it in
// the middle of the work: it reports every step on standard output and, at the step it is told (by what
// the step says), says "paused" and waits there, inside the transaction, until it is killed.
//
//   closing_child TYPE SERVER PORT USER DATABASE end-year|remove yyyy-mm-dd BACKUPFILE "STEP TEXT"

#include "closing/DataRemoval.h"
#include "closing/EndYearProcess.h"
#include "foundation/Database.h"

#include <QCoreApplication>
#include <QDate>
#include <QThread>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 10) {
        std::fprintf(stderr, "usage: closing_child TYPE SERVER PORT USER DATABASE end-year|remove yyyy-mm-dd BACKUP PAUSE\n");
        return 2;
    }
    ConnectionParams params;
    serverTypeFromName(args[1], &params.type);
    params.server = args[2];
    params.port = args[3].toInt();
    params.user = args[4];
    params.database = args[5];
    const QDate date = QDate::fromString(args[7], Qt::ISODate);
    const QString pauseAt = args[9];
    const WorkProgress progress = [&](int step, int, const QString &what) {
        std::printf("step %d %s\n", step, qPrintable(what));
        if (what == pauseAt) {
            std::printf("paused\n");
            std::fflush(stdout);
            for (;;)
                QThread::sleep(1);
        }
        std::fflush(stdout);
    };
    try {
        Database db(params);
        const Verdict verdict = args[6] == QLatin1String("end-year")
            ? EndYearProcess(db).run(date, QStringLiteral("ADMIN"), QDate(2026, 12, 12), args[8], progress)
            : DataRemoval(db).run(date, args[8], progress);
        std::printf("%s\n", verdict ? "done" : qPrintable(verdict.message));
        return verdict ? 0 : 1;
    } catch (const DbError &error) {
        std::printf("%s\n", qPrintable(error.message()));
        return 1;
    }
}
