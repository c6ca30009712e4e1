/*
 * Checks the date rules through table rows and real databases. CheckDate reads a dd/mm/yyyy mask
 * text and gives back a Verdict (ok, message, field to focus) plus the parsed date. CheckEntryDate
 * weighs a date against the open date that OpenDateOf derives from a closing date.
 * CheckClosingDate and CheckClosingDateForWrite read the closing date from the database. DateText
 * moves a date between typed text, QDate and SQL. Each database-backed test runs once for every
 * backend row.
 */
#include "foundation/DateChecks.h"
#include "foundation/DateText.h"
#include "foundation/Database.h"
#include "support/TestDatabase.h"

#include <QTest>

namespace {
// The messages are compared verbatim, so any change of wording in the checks must be made here as
// well.
const QString Missing = QStringLiteral("Date is missing, please enter proper date");
const QString Wrong = QStringLiteral("Wrong date, please enter correct date");
// The entry refusal ends with a full stop and the closing-date refusal does not, so the two are
// distinct strings.
const QString ClosedEntry = QStringLiteral("Sorry, you enter wrong date because data has closed at this date.");
const QString ClosedClosing = QStringLiteral("Sorry, you enter wrong date because data has closed at this date");
} // namespace

class TestDates : public QObject
{
    Q_OBJECT
private slots:
    // The leap-year rows follow the Gregorian rule: 2000 is divisible by 400 and passes, while
    // 1900 and 2100 are divisible by 100 but not by 400 and are Wrong.
    void checkDate_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message"); // empty: the date passes
        QTest::newRow("leap day 2024") << "29/02/2024" << "";
        QTest::newRow("leap day 2000") << "29/02/2000" << "";
        QTest::newRow("1900 is no leap year") << "29/02/1900" << Wrong;
        QTest::newRow("2100 is no leap year") << "29/02/2100" << Wrong;
        QTest::newRow("29/02/2023") << "29/02/2023" << Wrong;
        QTest::newRow("31 April") << "31/04/2024" << Wrong;
        QTest::newRow("day zero") << "00/01/2024" << Wrong;
        QTest::newRow("month 13") << "15/13/2024" << Wrong;
        QTest::newRow("month zero") << "15/00/2024" << Wrong;
        QTest::newRow("before 1800") << "01/01/1799" << Wrong;
        QTest::newRow("1800 passes") << "01/01/1800" << "";
        // One underscore left anywhere in the mask gives Missing rather than Wrong, even when the
        // other positions hold digits.
        QTest::newRow("unfilled position") << "1_/01/2024" << Missing;
        QTest::newRow("empty mask") << "__/__/____" << Missing;
        // Signs, a minus in the year and digits from another script are all Wrong, so only plain
        // ASCII digits may count as a date.
        QTest::newRow("signs") << "+1/+1/2024" << Wrong;
        QTest::newRow("negative year") << "01/01/-202" << Wrong;
        QTest::newRow("year zero") << "01/01/0000" << Wrong;
        QTest::newRow("other script's digits") << QString::fromUtf8("01/01/\u0662\u0660\u0662\u0664") << Wrong;
    }
    void checkDate()
    {
        QFETCH(QString, text);
        QFETCH(QString, message);
        QDate date;
        const Verdict v = CheckDate(text, "mskDate", &date);
        QCOMPARE(v.ok, message.isEmpty());
        QCOMPARE(v.message, message);
        // A refusal sends the focus back to the box; a date that passed is given back.
        QCOMPARE(v.field, v.ok ? QString() : QStringLiteral("mskDate"));
        // A passing text must parse to the same date through DateText::fromDmy, so the two readers
        // have to agree; a refusal leaves the out-parameter an invalid QDate.
        QCOMPARE(date, v.ok ? DateText::fromDmy(text) : QDate());
    }

    void entryDate_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("the closing date itself") << "30/06/2024" << ClosedEntry;
        QTest::newRow("the day after") << "01/07/2024" << "";
        // 31/06 gives Wrong rather than ClosedEntry, so the calendar check runs before the
        // closed-period check.
        QTest::newRow("a wrong date is wrong first") << "31/06/2024" << Wrong;
    }
    void entryDate()
    {
        QFETCH(QString, text);
        QFETCH(QString, message);
        // With 30/06/2024 closed, the closing date itself is refused and 01/07/2024 is the first
        // date that passes.
        const QDate openDate = OpenDateOf(QDate(2024, 6, 30));
        const Verdict v = CheckEntryDate(text, openDate);
        QCOMPARE(v.ok, message.isEmpty());
        QCOMPARE(v.message, message);
    }

    // addBackendRows supplies the backend column that closingDate fetches.
    void closingDate_data() { TestDatabase::addBackendRows(); }
    void closingDate()
    {
        QFETCH(QString, backend);
        TestDatabase t(backend);
        // No closing date at all: the message, and the box keeps no focus claim.
        Verdict v = CheckClosingDate(t.db(), "01/07/2024", "mskDate");
        QVERIFY(!v.ok);
        QCOMPARE(v.message, QStringLiteral("Closing date is missing, please specify closing date"));
        QCOMPARE(v.field, QString());

        // The date is stored as ISO text, and ReadClosingDate must give it back as a QDate.
        t.setClosingDate("2024-06-30");
        QCOMPARE(ReadClosingDate(t.db()), QDate(2024, 6, 30));
        v = CheckClosingDate(t.db(), "30/06/2024", "mskDate");
        QVERIFY(!v.ok);
        QCOMPARE(v.message, ClosedClosing);
        QCOMPARE(v.field, QStringLiteral("mskDate"));
        // The field argument can be left out; a date that passes needs no focus target.
        QVERIFY(CheckClosingDate(t.db(), "01/07/2024").ok);
    }

    // A writing action re-reads the closing date inside its transaction: a date another workstation has
    // closed meanwhile is refused although this one's screen still shows it open.
    void closingDateForWrite_data() { TestDatabase::addBackendRows(); }
    void closingDateForWrite()
    {
        QFETCH(QString, backend);
        TestDatabase t(backend);
        t.setClosingDate("2024-06-30");
        // The second connection stands for another workstation: it moves the closing date to
        // 31/07/2024 without t.db() being told.
        std::unique_ptr<Database> other = t.openAnother();
        other->exec("UPDATE tblClosingDate SET ClosingDate = '2024-07-31'");
        t.db().transact([&] {
            // Inside the transaction the check sees the newer closing date, so 31/07 is refused
            // and 01/08 passes.
            Verdict v = CheckClosingDateForWrite(t.db(), QDate(2024, 7, 31));
            QVERIFY(!v.ok);
            QCOMPARE(v.message, ClosedClosing);
            QVERIFY(CheckClosingDateForWrite(t.db(), QDate(2024, 8, 1)).ok);
        });
    }

    // An invalid QDate as the closing date leaves only the 1800 lower bound.
    void openDateWithoutClosing()
    {
        // Without a closing date every date from 1800 on is open.
        QVERIFY(CheckEntryDate("01/01/1800", OpenDateOf(QDate())).ok);
    }

    void storedAndShown_data() { TestDatabase::addBackendRows(); }
    void storedAndShown()
    {
        QFETCH(QString, backend);
        TestDatabase t(backend);
        const QDate typed = DateText::fromDmy("03/04/2020");
        QCOMPARE(typed, QDate(2020, 4, 3));
        t.db().exec("INSERT INTO tblAlert (Subject, Remarks, AlertDate, EventDate, Amount, Status, UserName, EntryDate) "
                    "VALUES ('S', 'R', ?, '__/__/____', 0, 'PROCESS', 'ADMIN', ?)",
                    {DateText::toSql(typed), DateText::toSql(typed)});
        // The database holds a real date: it compares and extracts as 3 April 2020.
        const QString month = backend == "sqlite" ? "strftime('%m', AlertDate)" : "to_char(AlertDate, 'MM')";
        // The month is extracted with strftime on sqlite and to_char otherwise; both must give
        // "04", which shows that day 3 and month 4 were stored unswapped.
        QCOMPARE(t.db().scalar("SELECT " + month + " FROM tblAlert WHERE AlertDate = ?", {DateText::toSql(QDate(2020, 4, 3))}).toString(),
                 QStringLiteral("04"));
        // A read back through fromSql and toDmy must give the typed text again.
        QCOMPARE(DateText::toDmy(DateText::fromSql(t.db().scalar("SELECT AlertDate FROM tblAlert"))), QStringLiteral("03/04/2020"));
    }
};

// No widgets are used, so a GUI-less application is enough.
QTEST_GUILESS_MAIN(TestDates)
#include "tst_dates.moc"
