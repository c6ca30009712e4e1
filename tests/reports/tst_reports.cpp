/*
 * Checks reports built on a small hand-written book against sums queried from the same tables. It
 * covers the ledger and outstanding balances on both backends, the chart of accounts, a report
 * with empty company details, a formula that cannot be read, the PDF, CSV and XLSX exports, the
 * admin command, amount in words and the printed voucher. fillBook writes the accounts and lines
 * the tests start from; sumOf reads a sum in report units, run captures a tool's output and
 * csvLines splits an exported file. Each test makes its own TestDatabase and gives its Session a
 * second connection from openAnother before calling PrepareReport.
 */
#include "foundation/Database.h"
#include "foundation/DateText.h"
#include "foundation/Money.h"
#include "foundation/Session.h"
#include "reports/AmountInWords.h"
#include "reports/CellText.h"
#include "reports/PrepareReport.h"
#include "reports/ReportDocument.h"
#include "reports/ReportError.h"
#include "reports/ReportExport.h"
#include "reports/StandardReports.h"
#include "support/CatalogueRequests.h"
#include "support/TestDatabase.h"

#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The agent's account, with lines before, inside and after January 2026.
const QString Agent = QStringLiteral("12-10-001");
// The second account, with lines only in January 2026.
const QString Other = QStringLiteral("12-10-002");

// A small book: lines before, at both ends of, inside and after January 2026, on two accounts.
void fillBook(Database &db)
{
    // The first two codes are group heads with no lines; the other three are accounts that take
    // lines.
    const struct { const char *code, *name; } accounts[] = {
        {"12-00-000", "DEBTORS"}, {"12-10-000", "AGENTS"}, {"12-10-001", "AL NOOR TRAVELS"},
        {"12-10-002", "O'NEIL TOURS"}, {"19-10-001", "CASH IN HAND"}};
    for (const auto &a : accounts)
        db.exec(QStringLiteral("INSERT INTO tblPartyInfo (PartyCode, PartyName) VALUES (?, ?)"),
                {QString::fromLatin1(a.code), QString::fromLatin1(a.name)});
    // Worked numbers: the agent brings 1000.25 − 300 = 700.25 into January, then 450.5 DR, 2000.75
    // CR and 99.99 DR leave it at 750.01 CR on 31 January. The other account ends January at
    // 550.49 CR and cash at 2000.75 − 700.25 = 1300.5 DR, so the three sum to zero. The 5000 line
    // of 1 February falls after the period.
    const struct { const char *type; int no; const char *date, *code, *desc, *dr, *cr; } lines[] = {
        {"JV", 1, "2025-12-20", "12-10-001", "OPENING", "1000.25", "0"},
        {"CR", 1, "2025-12-28", "12-10-001", "RECEIVED", "0", "300"},
        {"JV", 2, "2026-01-01", "12-10-001", "FIRST DAY", "450.5", "0"},
        {"CR", 2, "2026-01-15", "12-10-001", "RECEIVED, IN PART", "0", "2000.75"},
        {"CR", 2, "2026-01-15", "19-10-001", "RECEIVED, IN PART", "2000.75", "0"},
        {"JV", 3, "2026-01-31", "12-10-001", "LAST DAY", "99.99", "0"},
        {"JV", 4, "2026-02-01", "12-10-001", "AFTER", "5000", "0"},
        {"JV", 2, "2026-01-01", "12-10-002", "FIRST DAY", "0", "450.5"},
        {"JV", 3, "2026-01-31", "12-10-002", "LAST DAY", "0", "99.99"},
        {"JV", 1, "2025-12-20", "19-10-001", "OPENING", "0", "700.25"},
    };
    for (const auto &l : lines) {
        // Each line's balance is its debit less its credit, so a sum of PartyBalance gives the
        // running balance.
        const Money dr = *Money::parse(QString::fromLatin1(l.dr)), cr = *Money::parse(QString::fromLatin1(l.cr));
        db.exec(QStringLiteral("INSERT INTO tblPartyBalance (VoucherType, VoucherNo, VDate, PartyCode, PartyName, PartyDR, "
                               "PartyCR, PartyBalance, PartyDesc, UserName) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 'ADMIN')"),
                {QString::fromLatin1(l.type), l.no, QString::fromLatin1(l.date), QString::fromLatin1(l.code),
                 QStringLiteral("?"), dr.toDb(), cr.toDb(), (dr - cr).toDb(), QString::fromLatin1(l.desc)});
    }
}

// The sum goes through Money::fromDb, so the result is in the same units as the report data.
qint64 sumOf(Database &db, const QString &sql, const QVariantList &values)
{
    return Money::fromDb(db.scalar(sql, values)).units();
}

// Waits up to 60 seconds and returns only standard output, whatever the exit code.
QString run(const QString &program, const QStringList &arguments)
{
    QProcess p;
    p.start(program, arguments);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

QStringList csvLines(const QString &path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    // Lines end in CRLF; SkipEmptyParts drops the empty part after the last one, so last() is the
    // totals line.
    return QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

} // namespace

class tst_Reports : public QObject
{
    Q_OBJECT
private slots:
    // Brought forward, every line and the closing balance of the ledger, against sums taken directly
    // from the book; a second workstation's request afterwards gets its own account.
    void ledgerMatchesTheBook_data() { TestDatabase::addBackendRows(); }
    void ledgerMatchesTheBook()
    {
        QFETCH(QString, backend);
        TestDatabase t(backend);
        fillBook(t.db());
        Session session;
        session.setDatabase(t.openAnother());
        const QDate from(2026, 1, 1), to(2026, 1, 31);
        // The ledger of the agent's account for January.
        const auto doc = PrepareReport(session, CatalogueRequests::ledger(Agent, QStringLiteral("AL NOOR TRAVELS"), from, to));

        Database &db = t.db();
        const qint64 broughtForward = sumOf(db, QStringLiteral("SELECT SUM(PartyBalance) FROM tblPartyBalance WHERE PartyCode = ? AND VDate < ?"),
                                            {Agent, DateText::toSql(from)});
        // 700.25, written as 700 whole plus 2500 units, the units that units() returns.
        QCOMPARE(broughtForward, Money::fromWhole(700).units() + 2500);
        QSqlQuery lines = db.exec(QStringLiteral("SELECT SrNo, PartyDR, PartyCR, PartyBalance FROM tblPartyBalance WHERE PartyCode = ? "
                                                 "AND VDate >= ? AND VDate <= ? ORDER BY VDate, SrNo"),
                                  {Agent, DateText::toSql(from), DateText::toSql(to)});
        const ReportData &data = doc->data();
        const RecordFields &f = data.fields();
        const int srNo = f.indexOf(QStringLiteral("SrNo")), dr = f.indexOf(QStringLiteral("PartyDR")),
                  cr = f.indexOf(QStringLiteral("PartyCR")), balance = f.indexOf(QStringLiteral("PartyBalance"));
        // Row 0 is the brought forward line, carrying the balance before the period; the book's
        // lines start at row 1.
        QCOMPARE(data.value(0, f.indexOf(QStringLiteral("PartyDesc"))).toString(), QStringLiteral("BALANCE B/F"));
        QCOMPARE(data.value(0, balance).toLongLong(), broughtForward);
        int row = 1;
        qint64 periodDr = 0, periodCr = 0, closing = broughtForward;
        // Book lines come in VDate then SrNo order, and the report rows must follow that order.
        while (lines.next()) {
            QVERIFY(row < data.rowCount());
            QCOMPARE(data.value(row, srNo).toLongLong(), lines.value(0).toLongLong());
            QCOMPARE(data.value(row, dr).toLongLong(), Money::fromDb(lines.value(1)).units());
            QCOMPARE(data.value(row, cr).toLongLong(), Money::fromDb(lines.value(2)).units());
            periodDr += Money::fromDb(lines.value(1)).units();
            periodCr += Money::fromDb(lines.value(2)).units();
            closing += Money::fromDb(lines.value(3)).units();
            ++row;
        }
        // row ends at 4: the brought forward line and the three January lines, 1 and 31 January
        // included, 1 February not.
        QCOMPARE(row, 4); // both ends of the period included, nothing after it
        QCOMPARE(data.rowCount(), row);
        QCOMPARE(doc->total(QStringLiteral("PartyDR")), periodDr);
        QCOMPARE(doc->total(QStringLiteral("PartyCR")), periodCr);
        // The balance total includes the brought forward, since closing started from it.
        QCOMPARE(doc->total(QStringLiteral("PartyBalance")), closing);
        // The closing is −750.01, and a negative balance prints with CR.
        QCOMPARE(CellText::balance(closing, 2), QStringLiteral("750.01 CR"));
        QCOMPARE(doc->text(QStringLiteral("rptPartyCode")), Agent);
        QCOMPARE(doc->text(QStringLiteral("rptDateFrom")), QStringLiteral("01/01/2026"));

        Session other;
        other.setDatabase(t.openAnother());
        // A second session on its own connection asks for the other account over the same period.
        const auto second = PrepareReport(other, CatalogueRequests::ledger(Other, QStringLiteral("O'NEIL TOURS"), from, to));
        // Three rows: the brought forward, zero here, and the two January lines.
        QCOMPARE(second->data().rowCount(), 3);
        QCOMPARE(second->total(QStringLiteral("PartyBalance")), -Money::parse(QStringLiteral("550.49"))->units());
        // The client info row holds the account of the latest request, not the first one.
        QCOMPARE(db.scalar(QStringLiteral("SELECT PartyCode FROM tblVSClientInfo")).toString(), Other);
        QCOMPARE(db.scalar(QStringLiteral("SELECT PartyName FROM tblVSClientInfo")).toString(), QStringLiteral("O'NEIL TOURS"));
    }

    // Each account's opening balance, period debits and credits and balance, against the book.
    void outstandingBalancesMatchTheBook_data() { TestDatabase::addBackendRows(); }
    void outstandingBalancesMatchTheBook()
    {
        QFETCH(QString, backend);
        TestDatabase t(backend);
        fillBook(t.db());
        Session session;
        session.setDatabase(t.openAnother());
        const QDate from(2026, 1, 1), to(2026, 1, 31);
        const auto doc = PrepareReport(session, CatalogueRequests::outstandingBalance(from, to));
        const ReportData &data = doc->data();
        const RecordFields &f = data.fields();
        // Three rows, one per account with lines; the group heads have none.
        QCOMPARE(data.rowCount(), 3);
        qint64 total = 0;
        for (int r = 0; r < data.rowCount(); ++r) {
            const QString code = data.value(r, f.indexOf(QStringLiteral("PartyCode"))).toString();
            const QVariantList period{code, DateText::toSql(from), DateText::toSql(to)};
            QCOMPARE(data.value(r, f.indexOf(QStringLiteral("OpeningBalance"))).toLongLong(),
                     sumOf(t.db(), QStringLiteral("SELECT SUM(PartyBalance) FROM tblPartyBalance WHERE PartyCode = ? AND VDate < ?"),
                           {code, DateText::toSql(from)}));
            QCOMPARE(data.value(r, f.indexOf(QStringLiteral("PeriodDR"))).toLongLong(),
                     sumOf(t.db(), QStringLiteral("SELECT SUM(PartyDR) FROM tblPartyBalance WHERE PartyCode = ? AND VDate >= ? AND VDate <= ?"), period));
            QCOMPARE(data.value(r, f.indexOf(QStringLiteral("PeriodCR"))).toLongLong(),
                     sumOf(t.db(), QStringLiteral("SELECT SUM(PartyCR) FROM tblPartyBalance WHERE PartyCode = ? AND VDate >= ? AND VDate <= ?"), period));
            // This balance runs from the start of the book up to the period's end.
            const qint64 balance = sumOf(t.db(), QStringLiteral("SELECT SUM(PartyBalance) FROM tblPartyBalance WHERE PartyCode = ? AND VDate <= ?"),
                                         {code, DateText::toSql(to)});
            QCOMPARE(data.value(r, f.indexOf(QStringLiteral("PartyBalance"))).toLongLong(), balance);
            total += balance;
        }
        QCOMPARE(doc->total(QStringLiteral("PartyBalance")), total);
        // 750.01 CR + 550.49 CR + 1300.5 DR = 0.
        QCOMPARE(total, 0); // a balanced book up to the period's end
    }

    // The chart lists the postable accounts under their groups, and the group heads in its sub-report.
    void chartOfAccount()
    {
        TestDatabase t(QStringLiteral("sqlite"));
        fillBook(t.db());
        Session session;
        session.setDatabase(t.openAnother());
        const auto doc = PrepareReport(session, CatalogueRequests::menu("mnuPChartOfAccountAccountWise"));
        // The three accounts in the main data, the two group heads in the sub-report.
        QCOMPARE(doc->data().rowCount(), 3);
        QCOMPARE(doc->subReportData().rowCount(), 2);
        // Summing every line of the book leaves the unbalanced 5000 of 1 February.
        QCOMPARE(doc->total(QStringLiteral("PartyBalance")), Money::fromWhole(5000).units()); // the unbalanced line after January
        int groupFooters = 0;
        for (const ReportLayout::Band &b : doc->layout().bands())
            groupFooters += b.kind == ReportLayout::Band::Kind::GroupFooter;
        QCOMPARE(groupFooters, 2); // debtors and cash
    }

    // With no company details the header lines are empty and the report is still made; FullName is empty.
    void emptyCompanyDetails()
    {
        TestDatabase t(QStringLiteral("sqlite"));
        Session session;
        // The company details are emptied before the database is set.
        session.company = CompanyDetails();
        session.setDatabase(t.openAnother());
        const auto doc = PrepareReport(session, CatalogueRequests::menu("mnuViewCompleteAlert"));
        for (const char *name : {"VSClientName", "VSClientAddress", "VSClientPhone", "VSClientEmail", "FullName"})
            QVERIFY(doc->text(QLatin1String(name)).isEmpty());
        QCOMPARE(doc->text(QStringLiteral("rptTitle")), QStringLiteral("COMPLETE ALERT REPORT"));
        QTemporaryDir dir;
        ReportExport::writePdf(*doc, dir.filePath(QStringLiteral("empty.pdf")));
        // Given "-", pdftotext writes the text to standard output.
        QVERIFY(run(QStringLiteral("pdftotext"), {dir.filePath(QStringLiteral("empty.pdf")), QStringLiteral("-")})
                    .contains(QStringLiteral("Page 1 of 1")));
    }

    void malformedFormulaWritesNothing()
    {
        TestDatabase t(QStringLiteral("sqlite"));
        Session session;
        session.setDatabase(t.openAnother());
        ReportRequest request = CatalogueRequests::outstandingBalance(QDate(2030, 1, 1), QDate(2030, 1, 31));
        // The quote in O'NEIL is not doubled, so the pattern cannot be read.
        request.formula = QStringLiteral("{AllPartiesRecoveryReport.PartyName} Like '*O'NEIL*'");
        QVERIFY_THROWS_EXCEPTION(ReportError, PrepareReport(session, request));
        // SDate was not moved to the requested 2030 start, so nothing was written before the
        // failure.
        QVERIFY(t.db().scalar(QStringLiteral("SELECT SDate FROM tblVSClientInfo")).toString() != QLatin1String("2030-01-01"));
    }

    // The CSV and the XLSX hold the rows and totals the PDF shows.
    void exportsAgree()
    {
        TestDatabase t(QStringLiteral("sqlite"));
        fillBook(t.db());
        Session session;
        session.setDatabase(t.openAnother());
        // From December 2025 to December 2026 every agent line falls inside the period: 1000.25 +
        // 450.5 + 99.99 + 5000 = 6550.74 DR and 300 + 2000.75 = 2300.75 CR, a closing of 4249.99
        // DR.
        const auto doc = PrepareReport(session, CatalogueRequests::ledger(Agent, QStringLiteral("AL NOOR TRAVELS"),
                                                                                  QDate(2025, 12, 1), QDate(2026, 12, 31)));
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("l.pdf")), csv = dir.filePath(QStringLiteral("l.csv")),
                      xlsx = dir.filePath(QStringLiteral("l.xlsx"));
        ReportExport::writePdf(*doc, pdf);
        ReportExport::writeCsv(*doc, csv);
        ReportExport::writeXlsx(*doc, xlsx);
        const QString pdfText = run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        const QStringList lines = csvLines(csv);
        QCOMPARE(lines.last(), QStringLiteral("PERIOD TOTAL AND CLOSING BALANCE,,,,6550.74,2300.75,4249.99 DR"));
        // The description that holds a comma is quoted in the CSV.
        QVERIFY(lines.join(u'\n').contains(QStringLiteral(",\"RECEIVED, IN PART\",")));
        for (const char *shown : {"PERIOD TOTAL AND CLOSING BALANCE", "6,550.74", "2,300.75", "4,249.99 DR", "AL NOOR TRAVELS",
                                  "Page 1 of 1"})
            QVERIFY2(pdfText.contains(QLatin1String(shown)), shown);
        int detail = 0;
        // Detail lines are the CSV lines that start with a dd/mm/yyyy date and a comma.
        for (const QString &line : lines)
            detail += QRegularExpression(QStringLiteral("^\\d\\d/\\d\\d/\\d{4},")).match(line).hasMatch();
        QCOMPARE(detail, doc->data().rowCount());
        for (int r = 0; r < doc->data().rowCount(); ++r)
            QVERIFY(pdfText.contains(CellText::format(doc->data().value(r, 6), CellFormat::Text, 2)));

        // unzip -p prints the first worksheet's XML to standard output.
        const QString sheet = run(QStringLiteral("unzip"), {QStringLiteral("-p"), xlsx, QStringLiteral("xl/worksheets/sheet1.xml")});
        // One sheet row per CSV line.
        QCOMPARE(sheet.count(QStringLiteral("<row ")), lines.size());
        // The sheet holds the totals as plain numbers, without the thousands separators the PDF
        // shows.
        for (const char *number : {"<v>6550.74</v>", "<v>2300.75</v>", "<v>4249.99</v>"})
            QVERIFY2(sheet.contains(QLatin1String(number)), number);
    }

    // velmora-admin report: a template to a file for a period and an account; a bad formula fails
    // with its message and leaves no file.
    void adminReportCommand()
    {
        TestDatabase t(QStringLiteral("sqlite"));
        fillBook(t.db());
        QTemporaryDir dir;
        const QString csv = dir.filePath(QStringLiteral("ledger.csv"));
        // The arguments that name the database, shared by both runs.
        const QStringList where{QStringLiteral("report"), QStringLiteral("--type"), QStringLiteral("local"), QStringLiteral("--server"),
                                t.params().server, QStringLiteral("--name"), t.params().database};
        QProcess p;
        p.start(QStringLiteral(VELMORA_ADMIN), where + QStringList{QStringLiteral("--template"), QStringLiteral("crLedgerOfAccount"),
                                                                     QStringLiteral("--from"), QStringLiteral("01/01/2026"), QStringLiteral("--to"),
                                                                     QStringLiteral("31/01/2026"), QStringLiteral("--account"), Agent,
                                                                     QStringLiteral("--out"), csv});
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitCode(), 0);
        // The same January figures as the ledger: 550.49 DR, 2000.75 CR, 750.01 CR.
        QCOMPARE(csvLines(csv).last(), QStringLiteral("PERIOD TOTAL AND CLOSING BALANCE,,,,550.49,2000.75,750.01 CR"));

        const QString pdf = dir.filePath(QStringLiteral("alerts.pdf"));
        p.start(QStringLiteral(VELMORA_ADMIN), where + QStringList{QStringLiteral("--template"), QStringLiteral("crAlertReport"),
                                                                     QStringLiteral("--formula"), QStringLiteral("{AlertReport.Status}='X"),
                                                                     QStringLiteral("--out"), pdf});
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitCode(), 1);
        QVERIFY(QString::fromUtf8(p.readAllStandardError()).contains(QStringLiteral("The selection formula cannot be read")));
        QVERIFY(!QFile::exists(pdf));
    }

    void amountInWords_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("words");
        QTest::newRow("zero") << "0" << "Zero Only";
        QTest::newRow("teens") << "13" << "Thirteen Only";
        QTest::newRow("fraction") << "1234.5" << "One Thousand Two Hundred Thirty Four and 50/100 Only";
        // The fraction is shown to two places: .055 gives 06/100.
        QTest::newRow("millions") << "2000015.055" << "Two Million Fifteen and 06/100 Only";
        // Below one whole unit the whole part is Zero, preceded by Minus.
        QTest::newRow("negative") << "-0.01" << "Minus Zero and 01/100 Only";
    }
    void amountInWords()
    {
        QFETCH(QString, amount);
        QFETCH(QString, words);
        QCOMPARE(AmountInWords(*Money::parse(amount)), words);
    }

    // The printed voucher: its lines, totals, amount in words and who prepared it, on one page.
    void printedVoucher_data() { TestDatabase::addBackendRows(); }
    void printedVoucher()
    {
        QFETCH(QString, backend);
        TestDatabase t(backend);
        fillBook(t.db());
        Session session;
        session.setDatabase(t.openAnother());
        // Voucher CR 2 of 15 January 2026 has two lines, 2000.75 on each side.
        const auto doc = StandardReports::PrepareVoucher(session, QStringLiteral("CR"), 2, QDate(2026, 1, 15));
        QCOMPARE(doc->data().rowCount(), 2);
        QCOMPARE(doc->total(QStringLiteral("PartyDR")), Money::parse(QStringLiteral("2000.75"))->units());
        QCOMPARE(doc->total(QStringLiteral("PartyCR")), Money::parse(QStringLiteral("2000.75"))->units());
        QCOMPARE(doc->text(QStringLiteral("rptTitle")), QStringLiteral("CASH RECEIVED VOUCHER"));
        QCOMPARE(doc->text(QStringLiteral("rptAmountInWords")), QStringLiteral("Two Thousand and 75/100 Only"));
        // ADMIN is the UserName that fillBook writes on every line.
        QCOMPARE(doc->text(QStringLiteral("rptPreparedBy")), QStringLiteral("ADMIN"));
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("v.pdf"));
        ReportExport::writePdf(*doc, pdf);
        const QString text = run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        QVERIFY(text.contains(QStringLiteral("Page 1 of 1")));
        QVERIFY(text.contains(QStringLiteral("AMOUNT IN WORDS: Two Thousand and 75/100 Only")));
        QVERIFY(text.contains(QStringLiteral("APPROVED BY")));
    }
};

QTEST_MAIN(tst_Reports)
#include "tst_reports.moc"
