// The rules of the voucher window, without the window: which accounts it offers, the checks of a line and
// of a save in their order, the side of a line and the cash figures, on both backends.
#include "accounts/VoucherBook.h"
#include "accounts/VoucherEntry.h"
#include "accounts/VoucherScratch.h"
#include "foundation/Database.h"
#include "foundation/Rounding.h"
#include "support/TestDatabase.h"
#include "support/VerdictPrinting.h"

#include <QTest>

namespace {

const QDate OpenDate{2026, 1, 1};
const QDate March5{2026, 3, 5};

Money m(const char *text)
{
    return *Money::parse(QString::fromLatin1(text));
}

void seedAccounts(Database &db)
{
    db.exec(QStringLiteral("INSERT INTO tblPartyInfo (PartyCode, PartyName) VALUES ('12-10-000', 'AGENTS'), ('12-10-001', 'AL NOOR TRAVEL'), "
                           "('19-10-001', 'CASH IN HAND')"));
}

// A voucher on screen: CR 1 of 05/03/2026, a line on AL NOOR TRAVEL of 100.
VoucherFields onScreen()
{
    return {QStringLiteral("CR"), QStringLiteral("1"), QStringLiteral("05/03/2026"), QStringLiteral("12-10-001"), QStringLiteral("100")};
}

Rounding twoPlaces()
{
    Rounding r;
    r.valueInPoints = QStringLiteral("NO");
    r.decimalPointsNo = 2;
    return r;
}

} // namespace

class TestVoucherEntry : public QObject
{
    Q_OBJECT
private slots:
    void offeredAccounts_data() { TestDatabase::addBackendRows(); }
    void offeredAccounts()
    {
        QFETCH(QString, backend);
        TestDatabase t(backend);
        seedAccounts(t.db());
        VoucherEntry entry(t.db());
        // Entering: neither group heads nor the cash account, whose line the voucher makes itself.
        QCOMPARE(entry.offeredAccounts(false), QStringList{"AL NOOR TRAVEL"});
        // Changing a posted voucher: every account.
        QCOMPARE(entry.offeredAccounts(true), (QStringList{"AGENTS", "AL NOOR TRAVEL", "CASH IN HAND"}));
    }

    // Each line check in its order: the first field at fault is the one named.
    void checkLine_data()
    {
        QTest::addColumn<QString>("backend");
        QTest::addColumn<QString>("box");   // the field typed wrongly
        QTest::addColumn<QString>("text");
        QTest::addColumn<Verdict>("verdict");
        for (const QString &b : TestDatabase::backends()) {
            const auto row = [&b](const char *what) -> QTestData & { return QTest::newRow(qPrintable(b + QStringLiteral(": ") + QLatin1String(what))) << b; };
            row("all well") << "" << "" << Verdict::passed();
            row("unknown account") << "code" << "12-10-009"
                                   << Verdict::refused(QStringLiteral("Party code not found, please enter correct party code"), QStringLiteral("mskPartyCode"));
            row("a group head is an account too") << "code" << "12-10-000" << Verdict::passed();
            row("no number") << "number" << ""
                             << Verdict::refused(QStringLiteral("Voucher # is missing, please enter voucher #"), QStringLiteral("txtVoucherNo"));
            row("no amount") << "amount" << ""
                             << Verdict::refused(QStringLiteral("Amount is missing, please enter amount"), QStringLiteral("txtAmount"));
            row("a closed date") << "date" << "31/12/2025"
                                 << Verdict::refused(QStringLiteral("Sorry, you enter wrong date because data has closed at this date."),
                                                     QStringLiteral("mskDate"));
            row("no day at all") << "date" << "31/02/2026"
                                 << Verdict::refused(QStringLiteral("Wrong date, please enter correct date"), QStringLiteral("mskDate"));
        }
    }
    void checkLine()
    {
        QFETCH(QString, backend);
        QFETCH(QString, box);
        QFETCH(QString, text);
        QFETCH(Verdict, verdict);
        TestDatabase t(backend);
        seedAccounts(t.db());
        VoucherFields fields = onScreen();
        if (box == QLatin1String("code"))
            fields.code = text;
        else if (box == QLatin1String("number"))
            fields.number = text;
        else if (box == QLatin1String("amount"))
            fields.amount = text;
        else if (box == QLatin1String("date"))
            fields.date = text;
        Money amount;
        QCOMPARE(VoucherEntry(t.db()).checkLine(fields, OpenDate, &amount), verdict);
        QCOMPARE(amount, verdict.ok ? m("100") : Money());
    }

    // A save is checked before anything is written: number, date (the closing date read again), the
    // duplicate of a moved voucher, then the totals its type asks for.
    void checkSave_data() { TestDatabase::addBackendRows(); }
    void checkSave()
    {
        QFETCH(QString, backend);
        TestDatabase t(backend);
        t.setClosingDate(QStringLiteral("2025-12-31"));
        seedAccounts(t.db());
        VoucherEntry entry(t.db());
        VoucherFields fields = onScreen();
        QCOMPARE(entry.checkSave(fields, OpenDate, std::nullopt),
                 Verdict::refused(VoucherBook::NothingEntered, QStringLiteral("cmbPartyName")));
        VoucherScratch(t.db()).addLine(fields.header(), fields.code, QStringLiteral("AL NOOR TRAVEL"), QString(), Side::Credit, m("100"));
        QCOMPARE(entry.checkSave(fields, OpenDate, std::nullopt), Verdict::passed());
        fields.number.clear();
        QCOMPARE(entry.checkSave(fields, OpenDate, std::nullopt).field, QStringLiteral("txtVoucherNo"));
        fields = onScreen();
        // The screen's open date is stale: another workstation closed March meanwhile.
        t.setClosingDate(QStringLiteral("2026-03-31"));
        QCOMPARE(entry.checkSave(fields, OpenDate, std::nullopt),
                 Verdict::refused(QStringLiteral("Sorry, you enter wrong date because data has closed at this date"), QStringLiteral("mskDate")));
        t.setClosingDate(QStringLiteral("2025-12-31"));

        // Changing CR 1 of 06/03 onto CR 1 of 05/03, which is taken.
        QVERIFY(VoucherBook(t.db()).postNew(fields.header(), QStringLiteral("ADMIN"), March5));
        const VoucherHeader found{QStringLiteral("CR"), 1, QDate(2026, 3, 6)};
        QCOMPARE(entry.checkSave(fields, OpenDate, found), Verdict::refused(VoucherBook::Duplicate, QStringLiteral("txtVoucherNo")));
        // Unmoved, it is its own voucher; its lines are checked without the cash line.
        QCOMPARE(entry.checkSave(fields, OpenDate, fields.header()), Verdict::refused(VoucherBook::NothingEntered, QStringLiteral("cmbPartyName")));
    }

    void checkFindAndSide()
    {
        QCOMPARE(VoucherEntry::checkFind(QStringLiteral("CR"), QString()),
                 Verdict::refused(QStringLiteral("Please enter voucher #, empty field doesn't show any voucher"), QStringLiteral("txtShowVoucherNo")));
        QCOMPARE(VoucherEntry::checkFind(QString(), QStringLiteral("7")),
                 Verdict::refused(QStringLiteral("Voucher type is missing, please select voucher type"), QStringLiteral("cmbModifyVoucherType")));
        QCOMPARE(VoucherEntry::checkFind(QStringLiteral("CR"), QStringLiteral("7")), Verdict::passed());
        QCOMPARE(VoucherEntry::checkSide(QStringLiteral("DB")),
                 Verdict::refused(QStringLiteral("Select DR/CR, nothing accept others"), QStringLiteral("cmbDBCR")));
        QCOMPARE(VoucherEntry::sideOf(QStringLiteral("DR")), Side::Debit);
        QCOMPARE(VoucherEntry::sideOf(QStringLiteral("CR")), Side::Credit);
        // A cash voucher forces the side of its lines; the others leave it to the user.
        QCOMPARE(VoucherEntry::forcedSideText(QStringLiteral("CR")), QStringLiteral("CR"));
        QCOMPARE(VoucherEntry::forcedSideText(QStringLiteral("CP")), QStringLiteral("DR"));
        QCOMPARE(VoucherEntry::forcedSideText(QStringLiteral("JV")), QString());
    }

    void cashFigures_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("balance"); // of the cash account
        QTest::addColumn<QString>("debit");
        QTest::addColumn<QString>("credit");
        QTest::addColumn<QString>("previous");
        QTest::addColumn<QString>("current"); // empty: none for the type
        QTest::newRow("CR on an empty cash box") << "CR" << "0" << "0" << "100" << "0 DR" << "100";
        // The magnitude of a credit balance is used as it stands, whatever its side.
        QTest::newRow("CR on a credit balance") << "CR" << "-500" << "0" << "100" << "500 CR" << "600";
        QTest::newRow("CP takes the debits off") << "CP" << "1500" << "200.25" << "0" << "1500 DR" << "1299.75";
        QTest::newRow("rounded to the places") << "CR" << "-250.505" << "0" << "0.001" << "250.5 CR" << "250.51";
        QTest::newRow("a journal voucher has none") << "JV" << "10" << "5" << "5" << "10 DR" << "";
    }
    void cashFigures()
    {
        QFETCH(QString, type);
        QFETCH(QString, balance);
        QFETCH(QString, debit);
        QFETCH(QString, credit);
        QFETCH(QString, previous);
        QFETCH(QString, current);
        const Money cash = *Money::parse(balance.startsWith(u'-') ? balance.mid(1) : balance);
        const Money signedCash = balance.startsWith(u'-') ? -cash : cash;
        QCOMPARE(VoucherEntry::cashInHandText(signedCash, twoPlaces()), previous);
        const VoucherTotals totals{true, *Money::parse(debit), *Money::parse(credit)};
        const std::optional<Money> figure = VoucherEntry::currentCash(type, cash, totals, twoPlaces());
        QCOMPARE(figure ? figure->toString() : QString(), current);
    }
};

QTEST_GUILESS_MAIN(TestVoucherEntry)
#include "tst_voucherentry.moc"
