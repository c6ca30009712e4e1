// Drives the real windows offscreen (or under xvfb-run): start-up window -> log-on -> main window, on an
// account-year database filled with demo data at the given scale, and prints how long each step took.
// Beside the start-up it measures the search command's first page against reading the whole result.
//
//   bench_startup [--scale N] [--runs N] [--folder DIR] [--screenshots DIR]

#include "app/Program.h"
#include "foundation/Database.h"
#include "foundation/DatabaseCreator.h"
#include "users/NewAccountYear.h"
#include "foundation/DemoData.h"
#include "support/RecordingMessages.h"
#include "foundation/Session.h"
#include "foundation/frmSplashScreen.h"
#include "shell/VoucherSearch.h"
#include "shell/frmMDIVelmora.h"
#include "users/frmLogOn.h"
#include "users/frmUserRights.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

#include <algorithm>

namespace {

// The one password behind both the account made in ensureDatabase and the text typed into the
// log-on window; a database kept in --folder from an earlier run was made with it too.
const QString AdminPassword = QStringLiteral("bench-secret");

QTextStream &out()
{
    // A single stream on stdout shared by every print here; each line ends in Qt::endl, which
    // flushes it.
    static QTextStream stream(stdout);
    return stream;
}

void settle()
{
    // Five rounds of event handling let posted work such as window shows run before a timer is
    // read or a window is grabbed; a timing counts only what finishes within these rounds.
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

double median(QList<double> values)
{
    // The list is taken by value, so sorting leaves the caller's list alone; for an even count it
    // picks the upper middle, e.g. {4, 1, 3, 2} sorts to {1, 2, 3, 4} and answers 3, and an empty
    // list answers 0.
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values.at(values.size() / 2);
}

void grab(QWidget *w, const QString &folder, const QString &name)
{
    // Without a screenshot folder nothing is settled or saved, so timed runs pay nothing for this.
    if (folder.isEmpty())
        return;
    settle();
    const QString path = QDir(folder).filePath(name);
    // The top-level window is grabbed, so a child form comes out with the main window around it.
    w->window()->grab().save(path);
    out() << "screenshot " << path << Qt::endl;
}

QString ensureDatabase(const QString &folder, int scale)
{
    const QString name = QStringLiteral("VelmoraBench%1").arg(scale);
    ConnectionParams params;
    params.type = ServerType::Local;
    params.server = folder;
    params.database = name;
    // The name depends only on the scale, e.g. scale 3 gives VelmoraBench3, so a file already in a
    // kept folder is reused as it stands, without checking its contents; a temporary folder is
    // always empty, so the database is made anew.
    if (QFileInfo::exists(params.filePath()))
        return name;
    out() << "creating " << params.filePath() << " with demo data at scale " << scale << " ..." << Qt::endl;
    QElapsedTimer t;
    t.start();
    NewDatabase request;
    request.params = params;
    request.adminName = QStringLiteral("ADMIN");
    request.adminPassword = AdminPassword;
    request.closingDate = QDate(2025, 12, 31);
    // The lambda keeps its own copy of the scale and fills the new database through DemoData.
    request.thenFill = [scale](Database &db) { DemoData(db).fill(scale); };
    createAccountYear(request);
    out() << "  made in " << t.elapsed() / 1000.0 << " s" << Qt::endl;
    return name;
}

struct Run
{
    // Milliseconds; toLogOn and toMain each start at their own button click, not at program start.
    double toSplash = 0, toLogOn = 0, toMain = 0;
};

// Each run builds a new Session and Program, and the time to build them counts in toSplash.
Run runOnce(const QString &folder, const QString &database, const QString &screenshots)
{
    Run run;
    QElapsedTimer t;
    t.start();
    Session session;
    Program program(session);
    program.start();
    settle();
    run.toSplash = t.nsecsElapsed() / 1e6;

    frmSplashScreen *splash = program.splashScreen();
    splash->findChild<QComboBox *>(QStringLiteral("cmbType"))->setCurrentText(QStringLiteral("LOCAL"));
    splash->findChild<QComboBox *>(QStringLiteral("cmbServer"))->setCurrentText(folder);
    // The server box is left before the database box is set, in the order a user goes through the
    // boxes.
    splash->serverLeft();
    splash->findChild<QComboBox *>(QStringLiteral("cmbDataBase"))->setCurrentText(database);
    grab(splash, screenshots, QStringLiteral("startup.png"));

    // Read after the start-up screenshot, so saving the PNG is not counted in toLogOn.
    const qint64 beforeLogOn = t.nsecsElapsed();
    splash->findChild<QPushButton *>(QStringLiteral("cmdLogOnForm"))->click();
    settle();
    run.toLogOn = (t.nsecsElapsed() - beforeLogOn) / 1e6;

    frmLogOn *logOn = program.logOnWindow();
    logOn->findChild<QLineEdit *>(QStringLiteral("txtUserName"))->setText(QStringLiteral("ADMIN"));
    logOn->findChild<QLineEdit *>(QStringLiteral("txtPassword"))->setText(AdminPassword);
    grab(logOn, screenshots, QStringLiteral("logon.png"));

    const qint64 beforeMain = t.nsecsElapsed();
    logOn->findChild<QPushButton *>(QStringLiteral("cmdLogOn"))->click();
    settle();
    run.toMain = (t.nsecsElapsed() - beforeMain) / 1e6;

    // Only the first run gets a screenshot folder, so this tour of the menus never runs between
    // timed steps of later runs.
    if (!screenshots.isEmpty()) {
        frmMDIVelmora *main = program.mainWindow();
        grab(main, screenshots, QStringLiteral("main.png"));
        main->menuItem(QStringLiteral("mnuSearchCommand"))->trigger();
        settle();
        grab(main, screenshots, QStringLiteral("main-search.png"));
        main->menuItem(QStringLiteral("mnuUNewUser"))->trigger();
        settle();
        grab(main, screenshots, QStringLiteral("main-newuser.png"));
        main->menuItem(QStringLiteral("mnuUUpdateUser"))->trigger();
        settle();
        grab(main, screenshots, QStringLiteral("main-identification.png"));
        // Set before the rights window is built from the session.
        session.rightsUserName = QStringLiteral("ADMIN");
        main->showChild(QStringLiteral("frmUserRights"), [&] { return new frmUserRights(session); });
        settle();
        grab(main, screenshots, QStringLiteral("main-rights.png"));
        main->menuItem(QStringLiteral("mnuCashReceivedVoucher"))->trigger();
        settle();
        grab(main, screenshots, QStringLiteral("main-voucher.png"));
        main->menuItem(QStringLiteral("mnuLedgerOfAccount"))->trigger();
        settle();
        grab(main, screenshots, QStringLiteral("main-ledger.png"));
        main->menuItem(QStringLiteral("mnuPChartOfAccountAccountWise"))->trigger();
        settle();
        grab(main, screenshots, QStringLiteral("main-report.png"));
    }
    // Made before close() so that the question asked while closing meets it; it lives until the
    // function returns.
    RecordingMessages quiet; // the closing question, answered Yes
    program.mainWindow()->close();
    return run;
}

// Opens its own connection and, for each run, times a search by name with empty text to its first
// 200 lines, then a second search read page by page to the end.
void benchSearch(const QString &folder, const QString &database, int runs)
{
    ConnectionParams params;
    params.type = ServerType::Local;
    params.server = folder;
    params.database = database;
    Database db(params);
    QList<double> firstPage, whole;
    // Reset in every run, so the printed count is the line count of the last run.
    qint64 total = 0;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        VoucherSearch search(db, VoucherSearch::By::Name, QString());
        search.nextPage(200);
        firstPage << t.nsecsElapsed() / 1e6;

        t.restart();
        VoucherSearch all(db, VoucherSearch::By::Name, QString());
        total = 0;
        // With a page size of 1000000000 the loop stops at the first empty page, however many
        // pages the result has.
        for (QList<SearchLine> page = all.nextPage(1000000000); !page.isEmpty(); page = all.nextPage(1000000000))
            total += page.size();
        whole << t.nsecsElapsed() / 1e6;
    }
    out() << QStringLiteral("search, empty text (%1 lines):   first page of 200 %2 ms   |   the whole result %3 ms")
                 .arg(total)
                 .arg(median(firstPage), 0, 'f', 1)
                 .arg(median(whole), 0, 'f', 1)
          << Qt::endl;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // Keeps the closing of the main window at the end of a run from making the application quit
    // before the next run.
    QApplication::setQuitOnLastWindowClosed(false);
    QCommandLineParser parser;
    parser.addOptions({{QStringLiteral("scale"), QStringLiteral("demo data scale"), QStringLiteral("N"), QStringLiteral("1")},
                       {QStringLiteral("runs"), QStringLiteral("runs per figure"), QStringLiteral("N"), QStringLiteral("5")},
                       {QStringLiteral("folder"), QStringLiteral("data folder kept between runs"), QStringLiteral("DIR")},
                       {QStringLiteral("screenshots"), QStringLiteral("save PNGs of the windows here"), QStringLiteral("DIR")}});
    parser.addHelpOption();
    parser.process(app);
    // A missing or non-numeric value reads as 0 and is raised to 1, e.g. "--runs 0" runs once, so
    // median never gets an empty list.
    const int scale = qMax(1, parser.value(QStringLiteral("scale")).toInt());
    const int runs = qMax(1, parser.value(QStringLiteral("runs")).toInt());
    // Made even when --folder is given; it is deleted with its contents when main returns.
    QTemporaryDir temporary;
    const QString folder = parser.isSet(QStringLiteral("folder")) ? parser.value(QStringLiteral("folder")) : temporary.path();
    QDir().mkpath(folder);
    const QString screenshots = parser.value(QStringLiteral("screenshots"));
    if (!screenshots.isEmpty())
        QDir().mkpath(screenshots);

    // The settings of this run only: no default type or folder of the user's own installation.
    QTemporaryDir config;
    // Set before the first Program is made; the config folder lives until main returns.
    qputenv("VELMORA_CONFIG", QDir(config.path()).filePath(QStringLiteral("velmora.ini")).toLocal8Bit());
    qputenv("VELMORA_DATA", folder.toLocal8Bit());

    try {
        const QString database = ensureDatabase(folder, scale);
        QList<double> toSplash, toLogOn, toMain;
        for (int i = 0; i < runs; ++i) {
            // Screenshots only in the first run, so runs after it time the plain start-up.
            const Run run = runOnce(folder, database, i == 0 ? screenshots : QString());
            toSplash << run.toSplash;
            toLogOn << run.toLogOn;
            toMain << run.toMain;
        }
        out() << QStringLiteral("start-up at scale %1, median of %2 runs (ms):").arg(scale).arg(runs) << Qt::endl;
        out() << QStringLiteral("  program start to start-up window shown     %1").arg(median(toSplash), 8, 'f', 1) << Qt::endl;
        out() << QStringLiteral("  log-on button to log-on window shown       %1").arg(median(toLogOn), 8, 'f', 1) << Qt::endl;
        // The sum of the two medians, not the median of each run's sum.
        out() << QStringLiteral("  start to log-on window, in all             %1").arg(median(toSplash) + median(toLogOn), 8, 'f', 1) << Qt::endl;
        out() << QStringLiteral("  log-on to main window shown                %1").arg(median(toMain), 8, 'f', 1) << Qt::endl;
        benchSearch(folder, database, runs);
    } catch (const DbError &error) {
        out() << "failed: " << error.message() << Qt::endl;
        return 1;
    }
    return 0;
}
