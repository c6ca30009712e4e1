/*
 * Checks TripBook, which stores sharing-transport trips, on each backend through the database made
 * by transportDatabase. It covers voucher number proposals, the amount worked out on save, the
 * order of input checks, two trips sharing one voucher number, and the grid filter by party and
 * date. trip builds a valid trip for O'NEIL TOURS with sale 250 and quantity 3. Its amount field
 * of 0 is replaced on save by 750. check is given OpenDate, while save is given a user name and
 * Today.
 */
#include "TransportFixture.h"
#include "foundation/DateText.h"
#include "transport/TripBook.h"
#include "transport/TripGridModel.h"

#include <QTest>

namespace {

// The date handed to check. The "a closed date" case uses 31/12/2025, one day before it, and is
// refused.
const QDate OpenDate(2026, 1, 1);
const QDate Today(2026, 3, 1);
// Shared refusal for a voucher # that is letters, a fraction or empty, including when it is typed
// for a deletion.
const QString VoucherNotWhole = QStringLiteral("Voucher # is not a whole number, please enter proper voucher #");

SharingTrip trip(const QString &voucherNo, const QString &date = QStringLiteral("15/01/2026"))
{
    SharingTrip t;
    t.voucherNo = voucherNo;
    t.vDate = date;
    t.partyName = QStringLiteral("O'NEIL TOURS");
    t.vehicleNo = QStringLiteral("KSA 2001");
    t.vehicleType = QStringLiteral("COASTER");
    t.sector = QStringLiteral("JEDDAH-MAKKAH");
    t.sale = QStringLiteral("250");
    t.quantity = QStringLiteral("3");
    t.amount = QStringLiteral("0");
    t.driver = QStringLiteral("BILAL AHMED");
    t.responsible = QStringLiteral("OFFICE");
    t.remarks = QStringLiteral("ZAM'S GROUP");
    return t;
}

// Counts every stored trip.
qint64 trips(Database &db)
{
    return countOf(db, QStringLiteral("SELECT COUNT(*) FROM tblSharingTransport"));
}

} // namespace

class TestTripBook : public QObject
{
    Q_OBJECT
private slots:
    void proposalAndAmount_data() { TestDatabase::addBackendRows(); }
    void proposalAndAmount()
    {
        QFETCH(QString, backend);
        auto t = transportDatabase(backend);
        TripBook book(t->db());
        // An empty table proposes voucher 1, and after one save the proposal is 2.
        QCOMPARE(book.nextVoucherNo(), 1);
        const Verdict v = book.save(trip(QStringLiteral("1")), QStringLiteral("CLERK"), Today);
        QCOMPARE(v.message, QStringLiteral("Sharing Transport has saved successfully"));
        QCOMPARE(v.field, QStringLiteral("txtVoucherNo"));
        QCOMPARE(book.nextVoucherNo(), 2);
        // The trip just saved has the highest SrNo, which countOf reads as a single value.
        const SharingTrip stored = *book.load(countOf(t->db(), QStringLiteral("SELECT MAX(SrNo) FROM tblSharingTransport")));
        // The amount sent as 0 is stored as 250 × 3 = 750, and the apostrophe in the remarks
        // survives the round trip.
        QCOMPARE(stored.amount, QStringLiteral("750"));
        QCOMPARE(stored.remarks, QStringLiteral("ZAM'S GROUP"));
        QCOMPARE(stored.userName, QStringLiteral("CLERK"));

        SharingTrip noPassengers = trip(QStringLiteral("2"));
        // An empty quantity is accepted and stored with an amount of 0.
        noPassengers.quantity.clear();
        QVERIFY(book.save(noPassengers, QStringLiteral("CLERK"), Today));
        QCOMPARE(countOf(t->db(), QStringLiteral("SELECT Amount FROM tblSharingTransport WHERE VoucherNo = 2")), 0);
        // list returns the distinct values of one column across the stored trips.
        QCOMPARE(book.list(TripBook::List::VehicleType), QStringList{"COASTER"});
        QCOMPARE(book.list(TripBook::List::Responsible), QStringList{"OFFICE"});
    }

    // Checks run in the order agent, date, closed date, voucher #, sale price. Each row is also
    // wrong in fields checked later, so only the first problem is reported; "agent first" also has
    // a blank date and voucher X. An empty agent passes.
    void checksInOrder_data()
    {
        QTest::addColumn<QString>("backend");
        QTest::addColumn<QString>("agent");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("voucherNo");
        QTest::addColumn<QString>("sale");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("field");
        for (const QString &b : TestDatabase::backends()) {
            auto row = [&](const char *tag) { return &QTest::newRow(qPrintable(b + u':' + QLatin1String(tag))); };
            *row("agent first") << b << "NO SUCH AGENT" << "__/__/____" << "X" << "250" << "Agent Name not found, Please select valid Agent Name."
                                << "cmbPartyName";
            *row("then the date") << b << "" << "__/__/____" << "X" << "250" << "Date is missing, please enter proper date" << "mskDate";
            *row("a closed date") << b << "" << "31/12/2025" << "X" << "250"
                                  << "Sorry, you enter wrong date because data has closed at this date." << "mskDate";
            *row("letters in the voucher #") << b << "" << "15/01/2026" << "12A" << "250" << VoucherNotWhole << "txtVoucherNo";
            *row("a fraction as voucher #") << b << "" << "15/01/2026" << "2.5" << "250" << VoucherNotWhole << "txtVoucherNo";
            *row("no voucher #") << b << "" << "15/01/2026" << "" << "250" << VoucherNotWhole << "txtVoucherNo";
            *row("then the price") << b << "" << "15/01/2026" << "7" << "2..5" << "Sale price is not a number, please enter proper sale price"
                                   << "txtSale";
            *row("an agent with an apostrophe") << b << "O'NEIL TOURS" << "15/01/2026" << "7" << "250" << "" << "";
        }
    }
    void checksInOrder()
    {
        QFETCH(QString, backend);
        QFETCH(QString, agent);
        QFETCH(QString, date);
        QFETCH(QString, voucherNo);
        QFETCH(QString, sale);
        QFETCH(QString, message);
        QFETCH(QString, field);
        auto t = transportDatabase(backend);
        TripBook book(t->db());
        SharingTrip s = trip(voucherNo, date);
        s.partyName = agent;
        s.sale = sale;
        // check is given OpenDate, while save gets Today. Both must agree, and a trip is added
        // only when check passes.
        const Verdict v = book.check(s, OpenDate);
        QCOMPARE(v.message, message);
        QCOMPARE(v.field, field);
        QCOMPARE(book.save(s, QStringLiteral("CLERK"), Today).ok, v.ok);
        QCOMPARE(trips(t->db()), v.ok ? 1 : 0);
    }

    void sameNumberTwice_data() { TestDatabase::addBackendRows(); }
    void sameNumberTwice()
    {
        // Two trips with one voucher number are both kept; deleting takes the loaded one only.
        QFETCH(QString, backend);
        auto t = transportDatabase(backend);
        TripBook book(t->db());
        QVERIFY(book.save(trip(QStringLiteral("5")), QStringLiteral("CLERK"), Today));
        QVERIFY(book.save(trip(QStringLiteral("5")), QStringLiteral("CLERK"), Today));
        // SrNo, not the voucher number, tells the two trips apart.
        const qint64 second = countOf(t->db(), QStringLiteral("SELECT MAX(SrNo) FROM tblSharingTransport"));
        SharingTrip loaded = *book.load(second);

        SharingTrip edited = loaded;
        edited.quantity = QStringLiteral("4");
        // modify updates loaded in place: quantity 4 × 250 gives 1000, and the user becomes ADMIN.
        QVERIFY(book.modify(loaded, edited, QStringLiteral("ADMIN"), Today));
        QCOMPARE(loaded.amount, QStringLiteral("1000"));
        QCOMPARE(loaded.userName, QStringLiteral("ADMIN"));

        // remove takes the voucher # as typed on screen. It must be whole and equal to the loaded
        // trip's, otherwise nothing is deleted and both trips remain.
        QCOMPARE(book.remove(loaded, QStringLiteral("5A")).message, VoucherNotWhole);
        QCOMPARE(book.remove(loaded, QStringLiteral("6")).message,
                 QStringLiteral("The voucher # on screen is not that of the loaded trip, nothing was deleted"));
        QCOMPARE(trips(t->db()), 2);
        QCOMPARE(book.remove(loaded, QStringLiteral("5")).message, QStringLiteral("Sharing Transport has deleted successfully"));
        // Only the row with the loaded trip's SrNo is gone.
        QCOMPARE(countOf(t->db(), QStringLiteral("SELECT COUNT(*) FROM tblSharingTransport WHERE SrNo = ?"), {second}), 0);
        QCOMPARE(trips(t->db()), 1);
        // The proposal is 6, one past the remaining voucher 5.
        QCOMPARE(book.nextVoucherNo(), 6);
    }

    void grid_data() { TestDatabase::addBackendRows(); }
    void grid()
    {
        QFETCH(QString, backend);
        auto t = transportDatabase(backend);
        TripBook book(t->db());
        QVERIFY(book.save(trip(QStringLiteral("1"), QStringLiteral("16/01/2026")), QStringLiteral("CLERK"), Today));
        // A trip with no party, which a party filter must leave out.
        SharingTrip general = trip(QStringLiteral("2"));
        general.partyName.clear();
        QVERIFY(book.save(general, QStringLiteral("CLERK"), Today));
        QVERIFY(book.save(trip(QStringLiteral("3")), QStringLiteral("CLERK"), Today));
        TripGridModel model;
        // The fully masked date text means no date restriction, so all three trips are listed.
        const QString all = QString::fromLatin1(DateText::EmptyMask);
        // By date and number: the two trips of the 15th first.
        QCOMPARE(gridColumn(model, book.grid(model.fields(), QString(), all), TripGridModel::VoucherNo), (QStringList{"2", "3", "1"}));
        // Filtering by O'NEIL drops the party-less trip 2.
        QCOMPARE(gridColumn(model, book.grid(model.fields(), QStringLiteral("O'NEIL"), all), TripGridModel::VoucherNo), (QStringList{"3", "1"}));
        // Adding 16/01/2026 as the date leaves only voucher 1, whose amount is 250 × 3 = 750.
        QCOMPARE(gridColumn(model, book.grid(model.fields(), QStringLiteral("O'NEIL"), QStringLiteral("16/01/2026")), TripGridModel::Amount),
                 QStringList{"750"});
    }
};

QTEST_GUILESS_MAIN(TestTripBook)
#include "tst_tripbook.moc"
