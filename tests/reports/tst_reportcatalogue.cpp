// The report catalogue: the request built from an entry and the choices (a table of cases from every
// kind of report window), the catalogue checked against the record sources, the views and the templates
// on both backends, and every template opened and written to PDF on both backends.
#include "foundation/Database.h"
#include "foundation/DateText.h"
#include "foundation/DemoData.h"
#include "foundation/DistinctValues.h"
#include "foundation/Lookups.h"
#include "foundation/Session.h"
#include "reports/PrepareReport.h"
#include "reports/RecordSources.h"
#include "reports/ReportCatalogue.h"
#include "reports/ReportData.h"
#include "reports/ReportDocument.h"
#include "reports/ReportError.h"
#include "reports/ReportExport.h"
#include "reports/ReportTemplate.h"
#include "reports/SelectionFormula.h"
#include "support/TestDatabase.h"

#include <QFile>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The catalogues whose templates are still being written: their entries are checked against their
// record sources and run on the views, and a template of theirs, once there, is checked like any other.
const QStringList TemplatesToCome{QStringLiteral("frmVehicleReport"), QStringLiteral("frmSpecialReport"),
                                  QStringLiteral("frmSharingReport")};

// A template exists when its name is among ReportTemplate::names(); an entry whose template is
// absent is allowed only for the catalogues in TemplatesToCome.
bool templateExists(const QString &name)
{
    return ReportTemplate::names().contains(name);
}

// The choices a test makes on the demo data of 2026: the whole year, every selection field empty; the
// ledger of an account with lines; the printed voucher of a posted cash received voucher.
ReportSelection demoSelection(Database &db, const QString &catalogue)
{
    // The period is all of 2026 and values starts empty, which leaves every selection field blank
    // for catalogues not named below.
    ReportSelection s{QDate(2026, 1, 1), QDate(2026, 12, 31), {}};
    if (catalogue == QLatin1String("frmPartySearch")) {
        // MIN picks the lowest party code that has lines in tblPartyBalance, so the ledger has
        // something to show; the name comes from the same code.
        const QString code = db.scalar(QStringLiteral("SELECT MIN(PartyCode) FROM tblPartyBalance")).toString();
        s.values.insert(QStringLiteral("PartyCode"), code);
        s.values.insert(QStringLiteral("PartyName"), PartyNameOfCode(db, code));
    } else if (catalogue == QLatin1String("frmJournalVoucher")) {
        // Ordered by SrNo, the first row is the first cash received voucher line; q.next() moves
        // onto it before its values are read.
        QSqlQuery q = db.exec(QStringLiteral("SELECT VoucherNo, VDate FROM tblPartyBalance WHERE VoucherType = 'CR' ORDER BY SrNo"));
        q.next();
        // The period shrinks to that voucher's single day, and VoucherDate repeats that day as
        // dd/mm/yyyy.
        s.from = s.to = DateText::fromSql(q.value(1));
        s.values.insert(QStringLiteral("VoucherType"), QStringLiteral("CR"));
        s.values.insert(QStringLiteral("VoucherNo"), q.value(0).toString());
        s.values.insert(QStringLiteral("VoucherTitle"), QStringLiteral("CASH RECEIVED VOUCHER"));
        s.values.insert(QStringLiteral("VoucherDate"), DateText::toDmy(s.from));
    }
    return s;
}

// Turns "Key=text" items into a map: section 0 is the text before the first '=', section 1 onward
// is everything after it, so "A=x=y" gives A mapped to "x=y". An item without '=' maps to an empty
// text, and a repeated key keeps its last value.
QHash<QString, QString> pairs(const QStringList &list)
{
    QHash<QString, QString> map;
    for (const QString &pair : list)
        map.insert(pair.section(u'=', 0, 0), pair.section(u'=', 1));
    return map;
}

} // namespace

// request() is driven by the table in request_data; the other tests run once per backend from
// TestDatabase::addBackendRows, each on its own TestDatabase.
class tst_ReportCatalogue : public QObject
{
    Q_OBJECT
private slots:
    // What the windows ask for, from the catalogue: window caption, title, formula, parameter row and
    // report texts, for the choices made.
    void request_data()
    {
        QTest::addColumn<QString>("catalogue");
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("period");     // "dd/mm/yyyy-dd/mm/yyyy"
        QTest::addColumn<QStringList>("values"); // Key=text
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("title");      // "-": not set
        QTest::addColumn<QString>("formula");
        QTest::addColumn<int>("parameters");
        QTest::addColumn<QStringList>("texts");  // name=text, rptTitle aside
        // request() splits the period string at '-', giving 1 March to 31 March 2026.
        const QString march = QStringLiteral("01/03/2026-31/03/2026");
        const QStringList marchDates{QStringLiteral("rptDateFrom=01/03/2026"), QStringLiteral("rptDateTo=31/03/2026")};
        // Parameters is compared as an int, so the rows carry plain int values of the enum.
        const int none = int(ReportRequest::Parameters::None), period = int(ReportRequest::Parameters::Period);
        // stp is the shared opening of the statement formula: the two date bounds, then " and "
        // for the conditions that follow; the bound "<=Date" has no space, and the formula is
        // compared exactly.
        const QString stp = QStringLiteral("{SpecialTransportPayment.VDate} >= Date('01/03/2026') and "
                                           "{SpecialTransportPayment.VDate} <=Date('31/03/2026') and ");
        // st opens the daily arrival formulas: the arrival date bounds, company and party, ending
        // in " and " so the vehicle type condition follows directly.
        const QString st = QStringLiteral("{SpecialTransport.ArrivalDate} >= Date('01/03/2026') and "
                                          "{SpecialTransport.ArrivalDate} <=Date('31/03/2026') and {SpecialTransport.CompanyName} Like '**' and "
                                          "{SpecialTransport.PartyName} Like '**' and ");
        // stRest closes those formulas after the vehicle type condition, starting with its own "
        // and ".
        const QString stRest = QStringLiteral(" and {SpecialTransport.Sector} Like '**' and {SpecialTransport.Driver} Like '**' and "
                                              "{SpecialTransport.PaymentType} Like '**' and {SpecialTransport.VehicleNo} Like '**'");

        // An empty field still yields a Like '**' condition, and the title joins the empty party
        // name and the report name with a space, hence the leading blank.
        QTest::newRow("vehicle: statement, every field empty: the title begins with the blank")
            << "frmVehicleReport" << "optTransportStatement" << march << QStringList()
            << "SPECIAL TRANSPORT REPORT" << " SPECIAL TRANSPORT STATEMENT"
            << stp + "{SpecialTransportPayment.CompanyName} Like '**' and {SpecialTransportPayment.PartyName} Like '**' and "
                     "{SpecialTransportPayment.VehicleType} Like '**' and {SpecialTransportPayment.Sector} Like '**'"
            << none << marchDates;
        // In the formula the party's quote is doubled (O''NEIL), while in the title it stays
        // single; BUS AND COASTER is matched as text here, and Driver is dropped because the
        // statement has no driver condition.
        QTest::newRow("vehicle: statement, BUS AND COASTER is plain text, the agent's quote kept")
            << "frmVehicleReport" << "optTransportStatement" << march
            << QStringList{"PartyName=O'NEIL TOURS", "VehicleType=BUS AND COASTER", "Driver=IGNORED"}
            << "SPECIAL TRANSPORT REPORT" << "O'NEIL TOURS SPECIAL TRANSPORT STATEMENT"
            << stp + "{SpecialTransportPayment.CompanyName} Like '**' and {SpecialTransportPayment.PartyName} Like '*O''NEIL TOURS*' and "
                     "{SpecialTransportPayment.VehicleType} Like '*BUS AND COASTER*' and {SpecialTransportPayment.Sector} Like '**'"
            << none << marchDates;
        // For daily arrival, BUS AND COASTER becomes two equalities joined by OR in place of a
        // Like.
        QTest::newRow("vehicle: daily arrival, BUS AND COASTER") << "frmVehicleReport" << "optDailyArrivalReport" << march
            << QStringList{"VehicleType=BUS AND COASTER"} << "SPECIAL DAILY ARRIVAL REPORT" << " DAILY ARRIVAL REPORT"
            << st + "({SpecialTransport.VehicleType}='BUS' OR {SpecialTransport.VehicleType}='COASTER')" + stRest << none << marchDates;
        // ALL OTHER is the opposite: both types excluded, joined by and.
        QTest::newRow("vehicle: daily arrival, ALL OTHER") << "frmVehicleReport" << "optDailyArrivalReport" << march
            << QStringList{"VehicleType=ALL OTHER"} << "SPECIAL DAILY ARRIVAL REPORT" << " DAILY ARRIVAL REPORT"
            << st + "({SpecialTransport.VehicleType}<>'BUS' and {SpecialTransport.VehicleType}<>'COASTER')" + stRest << none << marchDates;
        // Any other type is a plain Like; st is copied before replace, which changes the string in
        // place, to put ZAMZAM into the party condition.
        QTest::newRow("vehicle: daily arrival, another type") << "frmVehicleReport" << "optDailyArrivalReport" << march
            << QStringList{"VehicleType=VAN", "PartyName=ZAMZAM"} << "SPECIAL DAILY ARRIVAL REPORT" << "ZAMZAM DAILY ARRIVAL REPORT"
            << QString(st).replace(QStringLiteral("PartyName} Like '**'"), QStringLiteral("PartyName} Like '*ZAMZAM*'"))
                   + "{SpecialTransport.VehicleType} Like '*VAN*'" + stRest
            << none << marchDates;
        // The same conditions as the daily arrival, but both date bounds test VDate instead of
        // ArrivalDate.
        QTest::newRow("vehicle: vehicle detail selects by booking date") << "frmVehicleReport" << "optVehicleDetail" << march
            << QStringList() << "SPECIAL VEHICLE DETAIL" << " VEHICLE DETAIL"
            << QString(st).replace(QStringLiteral("ArrivalDate"), QStringLiteral("VDate")) + "{SpecialTransport.VehicleType} Like '**'" + stRest
            << none << marchDates;
        // Only CompanyName enters the formula; PartyName is given but unused, no rptTitle is set,
        // and the Period parameter row is written.
        QTest::newRow("vehicle: agent summary writes the parameter row, sets no title")
            << "frmVehicleReport" << "optAgentSummary" << march << QStringList{"CompanyName=AL NOOR", "PartyName=X"}
            << "SPECIAL AGENT SUMMARY" << "-" << "{SpecialAgentSummary.CompanyName} Like '*AL NOOR*'" << period << marchDates;
        // A period from December 2025 to January 2026 yields the years 2025 and 2026 as texts in
        // place of the dates.
        QTest::newRow("vehicle: statement for vehicles, only the vehicle and the years")
            << "frmVehicleReport" << "optVehicleMonthlyStatement" << "01/12/2025-31/01/2026"
            << QStringList{"VehicleNo=KSA 1", "PartyName=X", "Sector=Y"} << "MONTHLY VEHICLE AMOUNT SUMMARY"
            << "MONTHLY VEHICLE AMOUNT SUMMARY" << "{SpecialMonthlyVehicleAmount.VehicleNo} Like '*KSA 1*'" << none
            << QStringList{"rptYearFrom=2025", "rptYearTo=2026"};
        // The window's Sector value lands on the SubSector column, while VehicleNo has no
        // condition in this report.
        QTest::newRow("summary: the sector field selects on SubSector") << "frmSpecialReport" << "optDriverTripSummary" << march
            << QStringList{"Sector=MAKKAH", "VehicleNo=IGNORED"} << "SPECIAL DRIVER TRIP SUMMARY" << "SPECIAL DRIVER TRIP SUMMARY"
            << "{SpecialDriverTripSummary.SubSector} Like '*MAKKAH*' and {SpecialDriverTripSummary.Driver} Like '**'" << period << marchDates;
        QTest::newRow("summary: the detail's caption and title differ") << "frmSpecialReport" << "optDriverTripSummaryDetail" << march
            << QStringList() << "SPECIAL DRIVER TRIP SUMMARY DETAIL" << "SPECIAL DRIVER TRIP SUMMARY"
            << "{SpecialDriverTripSummary.SubSector} Like '**' and {SpecialDriverTripSummary.Driver} Like '**'" << period << marchDates;
        QTest::newRow("summary: vehicle trips by arrival date") << "frmSpecialReport" << "optVehicleTripSummaryDetail" << march
            << QStringList{"VehicleNo=KSA"} << "SPECIAL VEHICLE TRIP SUMMARY DETAIL" << "SPECIAL VEHICLE TRIP SUMMARY DETAIL"
            << "{SpecialVehicleTripSummary.ArrivalDate} >= Date('01/03/2026') and {SpecialVehicleTripSummary.ArrivalDate} <=Date('31/03/2026') "
               "and {SpecialVehicleTripSummary.SubSector} Like '**' and {SpecialVehicleTripSummary.VehicleNo} Like '*KSA*'"
            << period << marchDates;
        QTest::newRow("sharing: daily report, conditions in their order") << "frmSharingReport" << "optTransportReport" << march
            << QStringList{"Driver=ALI"} << "SHARING TRANSPORT REPORT" << "SHARING TRANSPORT REPORT"
            << "{SharingTransport.VDate} >= Date('01/03/2026') and {SharingTransport.VDate} <=Date('31/03/2026') and "
               "{SharingTransport.VehicleType} Like '**' and {SharingTransport.Sector} Like '**' and {SharingTransport.Driver} Like '*ALI*' "
               "and {SharingTransport.VehicleNo} Like '**'"
            << period << marchDates;
        QTest::newRow("sharing: a monthly summary shows years and writes the row") << "frmSharingReport"
            << "optSharingMonthlySectorPax" << "01/01/2026-31/12/2026" << QStringList{"Sector=JEDDAH"} << "MONTHLY ROUTE WISE PAX SUMMARY"
            << "MONTHLY ROUTE WISE PAX SUMMARY" << "{SharingMonthlySectorPax.Sector} Like '*JEDDAH*'" << period
            << QStringList{"rptYearFrom=2026", "rptYearTo=2026"};
        // Menu entries take no period: the empty string gives empty halves, and no date texts are
        // written.
        QTest::newRow("menu: an alert report selects its status") << "menu" << "mnuViewProcessAlert" << "" << QStringList()
            << "PROCESS ALERT" << "PROCESS ALERT REPORT" << "{AlertReport.Status}='PROCESS'" << none << QStringList();
        QTest::newRow("menu: the chart of accounts") << "menu" << "mnuPChartOfAccountAccountWise" << "" << QStringList()
            << "CHART OF ACCOUNT BY CODE" << "-" << "" << none << QStringList();
        // The only row whose parameters carry the account; the code and name go into the texts as
        // given, the quote not doubled.
        QTest::newRow("ledger: the account in the row and the texts") << "frmPartySearch" << "optStandardLedger" << march
            << QStringList{"PartyCode=12-10-002", "PartyName=O'NEIL TOURS"} << "LEDGER OF ACCOUNT" << "-" << ""
            << int(ReportRequest::Parameters::PeriodAndAccount)
            << marchDates + QStringList{"rptPartyCode=12-10-002", "rptPartyName=O'NEIL TOURS"};
        // The balance statement is found with an empty option.
        QTest::newRow("balance statement") << "frmRecoveryReport" << "" << march << QStringList() << "OUTSTANDING BALANCE STATEMENT"
            << "-" << "" << period << marchDates;
        // The voucher's type and number are equalities rather than Like patterns, and its texts
        // are its number and date, not the period.
        QTest::newRow("printed voucher") << "frmJournalVoucher" << "cmdPrint" << "05/03/2026-05/03/2026"
            << QStringList{"VoucherType=CR", "VoucherNo=12", "VoucherTitle=CASH RECEIVED VOUCHER", "VoucherDate=05/03/2026"}
            << "CASH RECEIVED VOUCHER" << "CASH RECEIVED VOUCHER"
            << "{tblPartyBalance.VDate} >= Date('05/03/2026') and {tblPartyBalance.VDate} <=Date('05/03/2026') and "
               "{tblPartyBalance.VoucherType}='CR' and {tblPartyBalance.VoucherNo}='12'"
            << none << QStringList{"rptVoucherNo=12", "rptVoucherDate=05/03/2026"};
    }
    void request()
    {
        QFETCH(QString, catalogue);
        QFETCH(QString, option);
        QFETCH(QString, period);
        QFETCH(QStringList, values);
        QFETCH(QString, caption);
        QFETCH(QString, title);
        QFETCH(QString, formula);
        QFETCH(int, parameters);
        QFETCH(QStringList, texts);
        // Example: "05/03/2026-05/03/2026" gives the same day as from and to.
        const ReportSelection selection{DateText::fromDmy(period.section(u'-', 0, 0)), DateText::fromDmy(period.section(u'-', 1, 1)),
                                        pairs(values)};
        const ReportRequest r = ReportCatalogue::request(catalogue, option, selection);
        QCOMPARE(r.caption, caption);
        // "-" stands for no rptTitle at all, which an empty title could not show.
        QCOMPARE(r.texts.value(QStringLiteral("rptTitle"), QStringLiteral("-")), title);
        QCOMPARE(r.formula, formula);
        QCOMPARE(int(r.parameters), parameters);
        QHash<QString, QString> others = r.texts;
        others.remove(QStringLiteral("rptTitle"));
        // Every text other than the title must match the row's list, nothing more and nothing
        // less.
        QCOMPARE(others, pairs(texts));
        // The request's dates are checked only when a parameter row is written.
        if (r.parameters != ReportRequest::Parameters::None) {
            QCOMPARE(r.dateFrom, selection.from);
            QCOMPARE(r.dateTo, selection.to);
        }
        // Only a PeriodAndAccount request carries a party code, and in the table that code is
        // 12-10-002.
        QCOMPARE(r.partyCode, parameters == int(ReportRequest::Parameters::PeriodAndAccount) ? QStringLiteral("12-10-002") : QString());
        // The request names the same template as the catalogue entry for that option.
        QCOMPARE(r.templateName, ReportCatalogue::load(catalogue).entry(option).templateName);
    }

    // The record sources are declared as the database has them, on both backends: the same columns in the
    // same order.
    void sourcesAreTheDatabasesColumns_data() { TestDatabase::addBackendRows(); }
    void sourcesAreTheDatabasesColumns()
    {
        QFETCH(QString, backend);
        TestDatabase t(backend);
        for (const QString &source : RecordSources::names()) {
            // WHERE 1 = 0 returns no rows, yet the record still lists every column of the source
            // in order.
            const QSqlRecord record = t.db().exec(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(source)).record();
            QStringList columns;
            for (int i = 0; i < record.count(); ++i)
                columns << record.fieldName(i).toLower();
            QStringList declared = RecordSources::fieldsOf(source).names;
            for (QString &name : declared)
                name = name.toLower();
            // On a mismatch the message names the source and its actual columns.
            QVERIFY2(columns == declared, qPrintable(source + QStringLiteral(": ") + columns.join(u',')));
        }
    }

    // Every entry of every catalogue reads: its record source is declared, its columns are the source's,
    // each selection value it uses is given by a field of its window, each field's list can be read, its
    // template (where there is one) reads the same source, and its formula runs on the view.
    void everyEntryFitsItsSource_data() { TestDatabase::addBackendRows(); }
    void everyEntryFitsItsSource()
    {
        QFETCH(QString, backend);
        TestDatabase t(backend);
        // Demo data is filled first, so the distinct lists and the formulas below read real rows.
        DemoData(t.db()).fill(1);
        // At least seven catalogues must be found, so an empty list cannot pass the loop
        // unnoticed.
        QVERIFY(ReportCatalogue::names().size() >= 7);
        for (const QString &name : ReportCatalogue::names()) {
            const ReportCatalogue catalogue = ReportCatalogue::load(name);
            QStringList given;
            if (catalogue.window)
                for (const SelectionField &field : catalogue.window->fields) {
                    given << field.value;
                    // Lists from "accounts" are skipped; every other field's list must be the same
                    // whether it is read as indexed or plain.
                    if (field.listTable != QLatin1String("accounts"))
                        QCOMPARE(field.listIndexed ? IndexedDistinctValues(t.db(), field.listTable, field.listColumn)
                                                   : DistinctValues(t.db(), field.listTable, field.listColumn),
                                 DistinctValues(t.db(), field.listTable, field.listColumn));
                }
            for (const ReportEntry &entry : catalogue.reports) {
                const QString where = name + u'/' + entry.option;
                const RecordFields fields = RecordSources::fieldsOf(entry.source);
                // An entry may have no date column; if it names one, the source must have it.
                QVERIFY2(entry.dateColumn.isEmpty() || fields.indexOf(entry.dateColumn) >= 0, qPrintable(where));
                for (const ReportCondition &c : entry.conditions) {
                    QVERIFY2(fields.indexOf(c.column) >= 0, qPrintable(where + u' ' + c.column));
                    // A condition with a fixed equals value needs no field, and catalogues without
                    // a window are exempt; otherwise its value must be one that a field gives.
                    QVERIFY2(!catalogue.window || !c.equals.isEmpty() || given.contains(c.value), qPrintable(where + u' ' + c.value));
                }
                // When the template is there it must read the entry's own source; when it is not,
                // the catalogue must be one of TemplatesToCome.
                if (templateExists(entry.templateName))
                    QCOMPARE(ReportTemplate::load(entry.templateName).fields.source, entry.source);
                else
                    QVERIFY2(TemplatesToCome.contains(name), qPrintable(where + QStringLiteral(": no template ") + entry.templateName));
                const ReportRequest request = entry.request(demoSelection(t.db(), name));
                // Parsing against the source's fields checks the formula's columns against that
                // source.
                const SelectionFormula formula = SelectionFormula::parse(request.formula, fields);
                t.db().transact([&] {
                    // The client info row gets the request's period, or all of 2026 when the entry
                    // has no valid dates, before the view is read.
                    t.db().exec(QStringLiteral("UPDATE tblVSClientInfo SET SDate = ?, EDate = ?"),
                                {DateText::toSql(request.dateFrom.isValid() ? request.dateFrom : QDate(2026, 1, 1)),
                                 DateText::toSql(request.dateTo.isValid() ? request.dateTo : QDate(2026, 12, 31))});
                    // The read must run on this backend without throwing; its rows are not
                    // examined.
                    ReportData::read(t.db(), fields, {}, formula);
                });
            }
        }
    }

    // Every template, opened through its catalogue entry on the demo data: it reads rows and is written
    // to a PDF file.
    void everyTemplateOpens_data() { TestDatabase::addBackendRows(); }
    void everyTemplateOpens()
    {
        QFETCH(QString, backend);
        TestDatabase t(backend);
        DemoData(t.db()).fill(1);
        Session session;
        // The session works on a second connection from openAnother, not on t.db().
        session.setDatabase(t.openAnother());
        session.loadConfig();
        QTemporaryDir dir;
        QStringList opened;
        for (const QString &name : ReportCatalogue::names())
            for (const ReportEntry &entry : ReportCatalogue::load(name).reports) {
                if (!templateExists(entry.templateName))
                    continue;
                const auto document = PrepareReport(session, entry.request(demoSelection(t.db(), name)));
                // Each template must produce at least one row from the demo data.
                QVERIFY2(document->data().rowCount() > 0, qPrintable(entry.templateName));
                const QString pdf = dir.filePath(entry.templateName + QStringLiteral(".pdf"));
                ReportExport::writePdf(*document, pdf);
                QFile file(pdf);
                QVERIFY(file.open(QIODevice::ReadOnly));
                // A PDF file starts with the five bytes "%PDF-".
                QVERIFY(file.read(5) == "%PDF-");
                opened << entry.templateName;
            }
        // A template no catalogue entry opens is opened on its own, with the year as its period.
        for (const QString &name : ReportTemplate::names()) {
            if (opened.contains(name))
                continue;
            ReportRequest request;
            request.templateName = name;
            request.parameters = ReportRequest::Parameters::Period;
            request.dateFrom = QDate(2026, 1, 1);
            request.dateTo = QDate(2026, 12, 31);
            ReportExport::writePdf(*PrepareReport(session, request), dir.filePath(name + QStringLiteral(".pdf")));
            opened << name;
        }
        // Every template must have been opened one way or the other.
        for (const QString &name : ReportTemplate::names())
            QVERIFY2(opened.contains(name), qPrintable(name));
    }

    void aCatalogueThatDoesNotReadIsReported()
    {
        // An unknown catalogue, an unknown option in a known catalogue and an unknown record
        // source each throw ReportError.
        QVERIFY_THROWS_EXCEPTION(ReportError, ReportCatalogue::load(QStringLiteral("frmNoSuchWindow")));
        QVERIFY_THROWS_EXCEPTION(ReportError, ReportCatalogue::load(QStringLiteral("menu")).entry(QStringLiteral("mnuNothing")));
        QVERIFY_THROWS_EXCEPTION(ReportError, RecordSources::fieldsOf(QStringLiteral("NoSuchView")));
    }
};

QTEST_MAIN(tst_ReportCatalogue)
#include "tst_reportcatalogue.moc"
