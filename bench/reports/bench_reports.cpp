// The ledger of a busy account and the outstanding balance statement on a large book, made the way the
// program makes them (selection in the database, one page drawn at a time) and the slow way (every line of
// the book fetched and selected in the program). Prints its figures.
//
//   bench_reports --type local --server FOLDER --name DB [--account 12-10-001] [--pdf-dir DIR]
//   bench_reports --type offline --server HOST --port N --login ROLE --name DB
//
// The database is a demo-data one (velmora-admin create-db, then demo-data --scale 1000 for the figures).

#include "foundation/AppSettings.h"
#include "foundation/Database.h"
#include "foundation/DateText.h"
#include "foundation/Lookups.h"
#include "foundation/Money.h"
#include "foundation/Session.h"
#include "reports/PrepareReport.h"
#include "reports/ReportDocument.h"
#include "reports/ReportExport.h"
#include "reports/ReportPainter.h"
#include "reports/ReportCatalogue.h"

#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>

#include <sys/resource.h>

namespace {

// One stream serves all output, and Qt::endl flushes it after each line.
QTextStream out(stdout);

// On Linux ru_maxrss is in kibibytes, so dividing by 1024 gives MiB.
double peakRssMiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

template <typename F>
double timed(F &&f)
{
    QElapsedTimer t;
    t.start();
    f();
    // The result is the wall-clock seconds the call took.
    return t.nsecsElapsed() / 1e9;
}

void line(const QString &what, double seconds, const QString &extra = {})
{
    // The label is left-aligned in 52 characters, and the seconds are 7 wide with 3 decimals.
    out << QStringLiteral("  %1 %2 s  %3").arg(what, -52).arg(seconds, 7, 'f', 3).arg(extra) << Qt::endl;
}

// What the report window does to show page one: cut the document into A4 pages and draw the first.
double firstPage(const ReportDocument &doc)
{
    return timed([&] {
        // The page is the A4 size in points less 56.7 each way. The image is A4 at 96 pixels per
        // inch, so drawing is scaled by 96/72 from points to pixels. Only page 0 is drawn.
        ReportPainter painter(doc, QSizeF(595.28 - 56.7, 841.89 - 56.7));
        QImage image(794, 1123, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        p.scale(96 / 72.0, 96 / 72.0);
        painter.paintPage(p, 0);
    });
}

// The slow way: every line of the book fetched; the account's lines of the period picked, its balance
// brought forward summed, in the program.
ReportData ledgerInProgram(Database &db, const RecordFields &fields, const QString &code, const QDate &from, const QDate &to)
{
    ReportData data(fields);
    QSqlQuery q = db.exec(QStringLiteral("SELECT SrNo, VDate, VoucherType, VoucherNo, PartyCode, PartyName, PartyDesc, PartyDR, "
                                         "PartyCR, PartyBalance FROM tblPartyBalance"));
    qint64 broughtForward = 0;
    QVector<QVariant> row(fields.size());
    QVector<QVariant> lines;
    while (q.next()) {
        // Every line of the book crosses the connection; the account and the period are picked
        // only here.
        if (q.value(4).toString() != code)
            continue;
        const QDate d = DateText::fromSql(q.value(1));
        // Lines before the period add their balance to the brought-forward sum, and lines after it
        // are dropped.
        if (d < from) {
            broughtForward += Money::fromDb(q.value(9)).units();
            continue;
        }
        if (d > to)
            continue;
        // The first ten fields are copied in select order. The last field is 1 for period lines
        // and 0 for the brought-forward line built below.
        for (int i = 0; i < 10; ++i)
            row[i] = q.value(i);
        row[10] = 1;
        data.appendDbRow(row.constData());
    }
    // A positive brought-forward goes to DR and a negative one to CR as its absolute value, e.g.
    // -2500 gives DR 0, CR 2500, balance -2500.
    row = {0, DateText::toSql(from), QString(), 0, code, PartyNameOfCode(db, code), QStringLiteral("BALANCE B/F"),
           broughtForward > 0 ? broughtForward : 0, broughtForward < 0 ? -broughtForward : 0, broughtForward, 0};
    data.appendDbRow(row.constData());
    data.sortBy({QStringLiteral("SortKey"), QStringLiteral("VDate"), QStringLiteral("SrNo")});
    return data;
}

ReportData balancesInProgram(Database &db, const RecordFields &fields, const QDate &from, const QDate &to)
{
    struct Sums { QString name; qint64 opening = 0, dr = 0, cr = 0, alldr = 0, allcr = 0, balance = 0; };
    QMap<QString, Sums> byCode;
    QSqlQuery q = db.exec(QStringLiteral("SELECT PartyCode, PartyName, VDate, PartyDR, PartyCR, PartyBalance FROM tblPartyBalance"));
    while (q.next()) {
        const QString code = q.value(0).toString();
        const QDate d = DateText::fromSql(q.value(2));
        // Lines after the period and group-head codes are skipped altogether. Earlier lines still
        // count toward the opening and the all-time sums.
        if (d > to || isGroupHead(code))
            continue;
        Sums &s = byCode[code];
        // The name kept is the greatest by string comparison of all names seen for the code.
        s.name = std::max(s.name, q.value(1).toString());
        const qint64 dr = Money::fromDb(q.value(3)).units(), cr = Money::fromDb(q.value(4)).units(),
                     bal = Money::fromDb(q.value(5)).units();
        // Before the period, only the balance goes to the opening. Inside it, DR and CR go to the
        // period sums. Every kept line adds to the all-time DR, CR and balance.
        if (d < from)
            s.opening += bal;
        else {
            s.dr += dr;
            s.cr += cr;
        }
        s.alldr += dr;
        s.allcr += cr;
        s.balance += bal;
    }
    ReportData data(fields);
    // QMap iterates in key order, so the rows come out sorted by account code.
    for (auto it = byCode.cbegin(); it != byCode.cend(); ++it) {
        const Sums &s = it.value();
        const QVariant row[] = {it.key(), s.name, s.opening, s.dr, s.cr, s.alldr, s.allcr, s.balance};
        data.appendDbRow(row);
    }
    return data;
}

} // namespace

int main(int argc, char *argv[])
{
    // The offscreen platform lets the page drawing and PDF writing run without a display, unless a
    // platform is already set.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    // Every option takes a value, and none has a description.
    for (const char *name : {"type", "server", "port", "login", "name", "account", "pdf-dir", "from", "to"})
        parser.addOption(QCommandLineOption(QString::fromLatin1(name), QString(), QStringLiteral("value")));
    parser.process(app);

    AppSettings settings;
    ServerType type = ServerType::Local;
    // An empty or missing --type is read as local.
    serverTypeFromName(parser.value(QStringLiteral("type")).isEmpty() ? QStringLiteral("local") : parser.value(QStringLiteral("type")), &type);
    ConnectionParams params = settings.connectionFor(type, parser.value(QStringLiteral("server")), parser.value(QStringLiteral("name")));
    if (parser.isSet(QStringLiteral("port")))
        params.port = parser.value(QStringLiteral("port")).toInt();
    if (parser.isSet(QStringLiteral("login")))
        params.user = parser.value(QStringLiteral("login"));
    const QString account = parser.value(QStringLiteral("account")).isEmpty() ? QStringLiteral("12-10-001") : parser.value(QStringLiteral("account"));
    const QDate from = parser.isSet(QStringLiteral("from")) ? DateText::fromDmy(parser.value(QStringLiteral("from"))) : QDate(2026, 1, 1);
    // The period defaults to one whole calendar year when --from or --to is missing.
    const QDate to = parser.isSet(QStringLiteral("to")) ? DateText::fromDmy(parser.value(QStringLiteral("to"))) : QDate(2026, 12, 31);
    QTemporaryDir tmp;
    // Without --pdf-dir the exports go to a temporary folder that is removed when the run ends.
    const QString pdfDir = parser.value(QStringLiteral("pdf-dir")).isEmpty() ? tmp.path() : parser.value(QStringLiteral("pdf-dir"));

    Session session;
    // The session owns the Database, and db is a reference into it that stays valid while the
    // session lives.
    session.setDatabase(std::make_unique<Database>(params));
    session.loadConfig();
    Database &db = session.db();
    out << QStringLiteral("%1 database %2: %3 voucher lines; ledger of %4 from %5 to %6")
               .arg(db.isSqlite() ? QStringLiteral("SQLite") : QStringLiteral("PostgreSQL"), params.database)
               .arg(db.scalar(QStringLiteral("SELECT COUNT(*) FROM tblPartyBalance")).toLongLong())
               .arg(account, DateText::toDmy(from), DateText::toDmy(to))
        << Qt::endl;

    ReportSelection ledgerOf{from, to, {{QStringLiteral("PartyCode"), account}, {QStringLiteral("PartyName"), PartyNameOfCode(db, account)}}};
    const ReportRequest ledger = ReportCatalogue::request(QStringLiteral("frmPartySearch"), QStringLiteral("optStandardLedger"), ledgerOf);
    std::unique_ptr<ReportDocument> doc;
    out << "ledger, selected in the database (the program's way):" << Qt::endl;
    const double fetch = timed([&] { doc = PrepareReport(session, ledger); });
    line(QStringLiteral("rows read (%1 lines)").arg(doc->data().rowCount()), fetch);
    const double layout = timed([&] { doc->layout(); });
    line(QStringLiteral("bands built"), layout);
    const double page = firstPage(*doc);
    line(QStringLiteral("first page drawn"), page);
    // The first-page figure is the sum of reading the rows, building the bands and drawing page
    // one.
    line(QStringLiteral("first page shown (read + bands + page)"), fetch + layout + page);
    const double pdf = timed([&] { ReportExport::writePdf(*doc, pdfDir + QStringLiteral("/ledger.pdf")); });
    // The page count comes from a new painter with the same page size firstPage uses (538.58 =
    // 595.28 - 56.7, 785.19 = 841.89 - 56.7).
    line(QStringLiteral("whole PDF written (%1 pages)").arg(ReportPainter(*doc, QSizeF(538.58, 785.19)).pageCount()), pdf);
    line(QStringLiteral("CSV written"), timed([&] { ReportExport::writeCsv(*doc, pdfDir + QStringLiteral("/ledger.csv")); }));
    line(QStringLiteral("XLSX written"), timed([&] { ReportExport::writeXlsx(*doc, pdfDir + QStringLiteral("/ledger.xlsx")); }));
    // The closing balance is kept to compare against the slow way's total.
    const qint64 closing = doc->total(QStringLiteral("PartyBalance"));
    out << QStringLiteral("  peak memory so far %1 MiB").arg(peakRssMiB(), 0, 'f', 1) << Qt::endl;

    out << "ledger, every line of the book fetched and selected in the program:" << Qt::endl;
    ReportData slow;
    const double slowFetch = timed([&] { slow = ledgerInProgram(db, doc->reportTemplate().fields, account, from, to); });
    // The slow document reuses the template and the amount places, so only its rows differ from
    // the program's.
    auto slowDoc = std::make_unique<ReportDocument>(doc->reportTemplate(), std::move(slow), session.amountPlaces());
    const double slowPage = timed([&] { slowDoc->layout(); }) + firstPage(*slowDoc);
    line(QStringLiteral("rows read and selected (%1 lines)").arg(slowDoc->data().rowCount()), slowFetch);
    line(QStringLiteral("first page shown"), slowFetch + slowPage);
    out << QStringLiteral("  same closing balance: %1").arg(slowDoc->total(QStringLiteral("PartyBalance")) == closing ? "yes" : "NO")
        << Qt::endl;
    // Both ledger documents are freed before the balance statement, so their rows are not held
    // while it runs.
    doc.reset();
    slowDoc.reset();

    out << "outstanding balance statement, every account:" << Qt::endl;
    // The first report of the frmRecoveryReport catalogue is requested for the same period with no
    // further selection.
    const ReportRequest balances = ReportCatalogue::load(QStringLiteral("frmRecoveryReport")).reports.first().request({from, to, {}});
    const double bFetch = timed([&] { doc = PrepareReport(session, balances); });
    line(QStringLiteral("rows read (%1 accounts), the program's way").arg(doc->data().rowCount()), bFetch);
    const double bPage = timed([&] { doc->layout(); }) + firstPage(*doc);
    line(QStringLiteral("first page shown"), bFetch + bPage);
    line(QStringLiteral("whole PDF written"), timed([&] { ReportExport::writePdf(*doc, pdfDir + QStringLiteral("/balances.pdf")); }));
    ReportData slowBalances;
    const double bSlow = timed([&] { slowBalances = balancesInProgram(db, doc->reportTemplate().fields, from, to); });
    line(QStringLiteral("rows read and summed in the program (%1 accounts)").arg(slowBalances.rowCount()), bSlow);
    ReportDocument slowBalanceDoc(doc->reportTemplate(), std::move(slowBalances), session.amountPlaces());
    // The two ways are compared on their PartyBalance and PeriodDR totals.
    out << QStringLiteral("  same totals: %1")
               .arg(slowBalanceDoc.total(QStringLiteral("PartyBalance")) == doc->total(QStringLiteral("PartyBalance"))
                            && slowBalanceDoc.total(QStringLiteral("PeriodDR")) == doc->total(QStringLiteral("PeriodDR"))
                        ? "yes" : "NO")
        << Qt::endl;
    out << QStringLiteral("peak memory (RSS) %1 MiB").arg(peakRssMiB(), 0, 'f', 1) << Qt::endl;
    return 0;
}
