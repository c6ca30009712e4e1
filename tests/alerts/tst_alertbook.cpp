/*
 * Tests the alert register on each backend: saving, loading, changing the status of an alert and
 * removing it, the field checks that must pass before a save, and the two status reports. Each
 * test gets a fresh database from fixture, then drives AlertBook directly. Listings are read
 * through an AlertGridModel fed with the pager that AlertBook::grid builds. Reports are prepared
 * over a second connection held by a Session. The alert helper fixes amount, remarks and event
 * date, so a test varies only subject, alert date and status.
 */
#include "alerts/AlertBook.h"
#include "alerts/AlertGridModel.h"
#include "foundation/Session.h"
#include "reports/PrepareReport.h"
#include "reports/ReportDocument.h"
#include "support/CatalogueRequests.h"
#include "support/TestDatabase.h"

#include <QTest>

namespace {

// OpenDate is handed to check as the open date of the screen; Today is the date passed to save and
// modify.
const QDate OpenDate(2026, 1, 1);
const QDate Today(2026, 3, 1);

// The remarks carry a single quote, which every save in these tests must store on both backends.
Alert alert(const QString &subject, const QString &date, const QString &status = AlertBook::Process)
{
    Alert a;
    a.status = status;
    a.subject = subject;
    a.alertDate = date;
    a.eventDate = QStringLiteral("__/__/____");
    a.amount = QStringLiteral("500");
    a.remarks = QStringLiteral("CALL MR O'BRIEN");
    return a;
}

// The books close at 31/12/2025, so an alert dated that day is refused by check and 01/01/2026
// onward is open.
std::unique_ptr<TestDatabase> fixture(const QString &backend)
{
    auto t = std::make_unique<TestDatabase>(backend);
    t->setClosingDate(QStringLiteral("2025-12-31"));
    return t;
}

// Gives subjects in the grid's row order for one status, read through the grid's own column list,
// so the order tested is the order the grid shows.
QStringList subjectsOf(AlertBook &book, const QString &status)
{
    AlertGridModel grid;
    grid.setPager(book.grid(grid.fields(), status));
    QStringList list;
    for (int row = 0; row < grid.rowCount(); ++row)
        list << grid.text(row, AlertGridModel::Subject);
    return list;
}

} // namespace

class TestAlertBook : public QObject
{
    Q_OBJECT
private slots:
    void statusFlow_data() { TestDatabase::addBackendRows(); }
    void statusFlow()
    {
        // PROCESS, COMPLETE through Modify, and back to PROCESS; each status lists only its own alerts,
        // by alert date.
        QFETCH(QString, backend);
        auto t = fixture(backend);
        AlertBook book(t->db());
        // Numbering starts at 1 on an empty table and moves on by one with each save.
        QCOMPARE(book.nextAlertNo(), 1);
        QVERIFY(subjectsOf(book, AlertBook::Process).isEmpty());
        const Verdict saved = book.save(alert(QStringLiteral("BUS FITNESS"), QStringLiteral("20/01/2026")), QStringLiteral("CLERK"), Today);
        QCOMPARE(saved.message, QStringLiteral("Alert Detail has added successfully"));
        QCOMPARE(saved.field, QStringLiteral("cmbSubject"));
        QCOMPARE(book.nextAlertNo(), 2);
        QVERIFY(book.save(alert(QStringLiteral("IQAMA RENEWAL"), QStringLiteral("10/01/2026")), QStringLiteral("CLERK"), Today));
        // IQAMA RENEWAL of 10/01 comes first though it was saved second: the grid orders by alert
        // date, not by saving.
        QCOMPARE(subjectsOf(book, AlertBook::Process), (QStringList{"IQAMA RENEWAL", "BUS FITNESS"}));
        // This order is both save order and alphabetical, so this line does not tell the two
        // apart.
        QCOMPARE(book.subjects(), (QStringList{"BUS FITNESS", "IQAMA RENEWAL"}));

        // Alert 1 is BUS FITNESS, the first one saved.
        Alert loaded = *book.load(1);
        QCOMPARE(loaded.eventDate, QStringLiteral("__/__/____")); // stored as typed
        QCOMPARE(loaded.userName, QStringLiteral("CLERK"));
        Alert edited = loaded;
        edited.status = AlertBook::Complete;
        // modify changes the loaded alert it is given, which now shows ADMIN as its user, so the
        // next change starts from a fresh copy of it.
        QCOMPARE(book.modify(loaded, edited, QStringLiteral("ADMIN"), Today).message, QStringLiteral("Alert Detail has modified successfully"));
        QCOMPARE(subjectsOf(book, AlertBook::Process), QStringList{"IQAMA RENEWAL"});
        QCOMPARE(subjectsOf(book, AlertBook::Complete), QStringList{"BUS FITNESS"});
        QCOMPARE(loaded.userName, QStringLiteral("ADMIN"));

        edited = loaded;
        edited.status = AlertBook::Process;
        QVERIFY(book.modify(loaded, edited, QStringLiteral("ADMIN"), Today));
        QCOMPARE(subjectsOf(book, AlertBook::Process), (QStringList{"IQAMA RENEWAL", "BUS FITNESS"}));
        QVERIFY(subjectsOf(book, AlertBook::Complete).isEmpty());

        QCOMPARE(book.remove(loaded).message, QStringLiteral("Alert Detail has deleted successfully"));
        QCOMPARE(subjectsOf(book, AlertBook::Process), QStringList{"IQAMA RENEWAL"});
        // The first remove left nothing loaded, so a second remove is refused with this message
        // and deletes nothing.
        QCOMPARE(book.remove(loaded).message, QStringLiteral("No alert is loaded, please choose one from the list first"));
    }

    void checks_data()
    {
        QTest::addColumn<QString>("backend");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("field");
        // A letter O inside "5O0" and a point in "2.5" are refused alike; an empty amount passes.
        const char *notWhole = "Amount is not a whole number, please enter proper amount";
        for (const QString &b : TestDatabase::backends()) {
            // The lambda returns a pointer because an auto return type would turn the QTestData
            // reference into a copy; rows are filled through it.
            auto row = [&](const char *tag) { return &QTest::newRow(qPrintable(b + u':' + QLatin1String(tag))); };
            *row("closed alert date") << b << "31/12/2025" << "5" << "Sorry, you enter wrong date because data has closed at this date."
                                      << "mskAlertDate";
            *row("letter in the amount") << b << "20/01/2026" << "5O0" << notWhole << "txtAmount";
            *row("point in the amount") << b << "20/01/2026" << "2.5" << notWhole << "txtAmount";
            *row("empty amount is 0") << b << "20/01/2026" << "" << "" << "";
        }
    }
    void checks()
    {
        QFETCH(QString, backend);
        QFETCH(QString, date);
        QFETCH(QString, amount);
        QFETCH(QString, message);
        QFETCH(QString, field);
        auto t = fixture(backend);
        AlertBook book(t->db());
        Alert a = alert(QStringLiteral("S"), date);
        a.amount = amount;
        const Verdict v = book.check(a, OpenDate);
        QCOMPARE(v.message, message);
        QCOMPARE(v.field, field);
        // A save passes exactly when check passes, and the row count shows that a refused save
        // writes nothing.
        QCOMPARE(book.save(a, QStringLiteral("CLERK"), Today).ok, v.ok);
        QCOMPARE(t->db().scalar(QStringLiteral("SELECT COUNT(*) FROM tblAlert")).toInt(), v.ok ? 1 : 0);
        // An empty amount is stored as "0".
        if (v.ok)
            QCOMPARE(book.load(1)->amount, QStringLiteral("0"));
    }

    void reportsListTheirStatus_data() { TestDatabase::addBackendRows(); }
    void reportsListTheirStatus()
    {
        QFETCH(QString, backend);
        auto t = fixture(backend);
        AlertBook book(t->db());
        for (int i = 1; i <= 5; ++i) {
            // Odd numbers are PROCESS: 1, 3 and 5 give 100 + 300 + 500; 2 and 4 are COMPLETE,
            // giving 200 + 400 = 600. Dates run 11/01 to 15/01.
            const QString status = i % 2 ? AlertBook::Process : AlertBook::Complete;
            Alert a = alert(QStringLiteral("ALERT %1").arg(i), QStringLiteral("1%1/01/2026").arg(i), status);
            a.amount = QString::number(i * 100);
            QVERIFY(book.save(a, QStringLiteral("CLERK"), Today));
        }
        Session session;
        // The reports read over another connection, so they see only what the saves have written
        // to the database.
        session.setDatabase(t->openAnother());
        const auto process = PrepareReport(session, CatalogueRequests::menu("mnuViewProcessAlert"));
        QCOMPARE(process->data().rowCount(), 3);
        QCOMPARE(process->total(QStringLiteral("Amount")), 900); // 100 + 300 + 500
        const auto complete = PrepareReport(session, CatalogueRequests::menu("mnuViewCompleteAlert"));
        QCOMPARE(complete->data().rowCount(), 2);
        QCOMPARE(complete->total(QStringLiteral("Amount")), 600);
    }
};

QTEST_GUILESS_MAIN(TestAlertBook)
#include "tst_alertbook.moc"
