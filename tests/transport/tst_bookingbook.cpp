/*
 * Exercises BookingBook on each backend. It covers the order of the entry checks and that save
 * repeats them, and saving, modifying and deleting with the loaded booking as the reference. It
 * also covers refusals when another connection has meanwhile changed the closing date, the agent
 * or the booking, and it compares the paged booking and arrival grids against the same selection
 * read whole. Most tests get a fresh fixture database from transportDatabase, while the grid test
 * reads one larger database built once per backend. The last test checks that renaming an account
 * reaches bookings, sharing trips and tariffs.
 */
#include "TransportFixture.h"
#include "accounts/PartyBook.h"
#include "foundation/DateText.h"
#include "foundation/Transaction.h"
#include "transport/BookingBook.h"
#include "transport/BookingGridModel.h"
#include "transport/TariffBook.h"
#include "transport/TripBook.h"
#include "transport/TripGridModel.h"

#include <QTest>

#include <chrono>
#include <map>
#include <thread>

namespace {

const QDate OpenDate(2026, 1, 1); // the closing date of the fixture is 31/12/2025
// Stamped as the entry date on save and modify, hence "01/03/2026" in the stored bookings.
const QDate Today(2026, 3, 1);
const QString Saved = QStringLiteral("Special Transport has saved successfully");
const QString Changed = QStringLiteral(
    "This booking has been changed on another workstation since it was loaded, nothing was changed; please choose it from the list again");

// A booking that passes every check against the fixture; the apostrophes and the SQL-looking
// remark must come back unchanged from load, as saveTwice compares.
Booking booking(const QString &voucherNo = QStringLiteral("OP-1"))
{
    Booking b;
    b.voucherNo = voucherNo;
    b.vDate = QStringLiteral("15/01/2026");
    b.companyName = QStringLiteral("DIYAFA BUS COMPANY");
    b.partyName = QStringLiteral("O'NEIL TOURS");
    b.paxName = QStringLiteral("MR O'BRIEN GROUP");
    b.flightNo = QStringLiteral("SV 123");
    b.arrivalDate = QStringLiteral("16/01/2026");
    b.arrivalTime = QStringLiteral("14:30");
    b.vehicleNo = QStringLiteral("KSA 1001");
    b.vehicleType = QStringLiteral("BUS");
    b.sector = QStringLiteral("JEDDAH-MAKKAH");
    // Together with quantity and hajjTerminal, this gives the amount that save computes and
    // stores, whatever the amount field holds.
    b.sale = QStringLiteral("150");
    b.quantity = QStringLiteral("2");
    b.hajjTerminal = QStringLiteral("25");
    b.discount = QStringLiteral("0");
    b.amount = QStringLiteral("0"); // the box was never left: the amount is computed anyway
    b.driver = QStringLiteral("ABDUL RAHMAN");
    b.paymentType = QStringLiteral("CASH");
    b.remarks = QStringLiteral("'; DROP TABLE tblSpecialTransport; --");
    return b;
}

qint64 bookings(Database &db)
{
    return countOf(db, QStringLiteral("SELECT COUNT(*) FROM tblSpecialTransport"));
}

} // namespace

// Each slot with a _data partner runs once for each backend that TestDatabase::backends gives.
class TestBookingBook : public QObject
{
    Q_OBJECT

    // 700 bookings over 30 days, three companies, and agents: two with many bookings and 40 AGENT nn with
    // a few each. Made once per backend and only read.
    std::map<QString, std::unique_ptr<TestDatabase>> grids_;
    // Built on first use for a backend and kept in grids_, so every data row of the grid test
    // reuses it.
    Database &gridDb(const QString &backend)
    {
        auto &t = grids_[backend];
        if (!t) {
            t = std::make_unique<TestDatabase>(backend);
            QVariantList vdate, arrivalDate, companyName, partyName;
            const QStringList companies{"DIYAFA BUS COMPANY", "HIJAZ FLEET", "O'HARA LINES"};
            // Row i falls on day i % 30 of January, arrives 0 to 2 days later and takes company i
            // % 3. Every fifth row goes to AGENT 01 … AGENT 40 (700 / 5 = 140 rows, so 20 agents
            // get four and 20 get three), every fifth plus one to O'NEIL TOURS, and the rest to AL
            // NOOR TRAVEL. For i = 5: 06/01, arriving 08/01, O'HARA LINES, AGENT 02.
            for (int i = 0; i < 700; ++i) {
                const QDate d = QDate(2026, 1, 1).addDays(i % 30);
                vdate << DateText::toSql(d);
                arrivalDate << DateText::toSql(d.addDays(i % 3));
                companyName << companies.at(i % 3);
                partyName << (i % 5 == 0 ? QStringLiteral("AGENT %1").arg(i / 5 % 40 + 1, 2, 10, QLatin1Char('0'))
                              : i % 5 == 1 ? QStringLiteral("O'NEIL TOURS") : QStringLiteral("AL NOOR TRAVEL"));
            }
            // Each list is one column; execBatch inserts the 700 rows in one transaction.
            t->db().transact([&] {
                t->db().execBatch(QStringLiteral("INSERT INTO tblSpecialTransport (VDate, ArrivalDate, CompanyName, PartyName) VALUES (?, ?, ?, ?)"),
                                  {vdate, arrivalDate, companyName, partyName});
            });
        }
        return t->db();
    }

private slots:
    // Each row gets past the checks before its own, so the rows trace the order: company, agent,
    // booking date (format, validity, closing), arrival date, quantity. Empty names pass the name
    // checks here, and an empty quantity passes in the last row.
    void checksInOrder_data()
    {
        QTest::addColumn<QString>("backend");
        QTest::addColumn<QString>("company");
        QTest::addColumn<QString>("agent");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("arrival");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("field");
        const char *noCompany = "Company Name not found, Please select valid Company Name.";
        const char *noAgent = "Party Name not found, Please select valid Party Name.";
        const char *missing = "Date is missing, please enter proper date";
        for (const QString &b : TestDatabase::backends()) {
            // Tags carry the backend so they stay unique; a pointer is returned because a lambda
            // with no declared return type would return the row by value.
            auto row = [&](const char *tag) { return &QTest::newRow(qPrintable(b + u':' + QLatin1String(tag))); };
            *row("company first") << b << "NO SUCH COMPANY" << "NO SUCH AGENT" << "__/__/____" << "__/__/____" << "2" << noCompany
                                  << "cmbCompanyName";
            *row("then the agent, compared exactly") << b << "DIYAFA BUS COMPANY" << "O'NEIL TOURS " << "__/__/____" << "__/__/____" << "2"
                                                     << noAgent << "cmbPartyName";
            *row("then the booking date") << b << "" << "" << "15/0_/2026" << "__/__/____" << "2" << missing << "mskDate";
            *row("a closed booking date") << b << "" << "" << "31/12/2025" << "__/__/____" << "2"
                                          << "Sorry, you enter wrong date because data has closed at this date." << "mskDate";
            *row("no 29 February 2025") << b << "" << "" << "29/02/2025" << "16/01/2026" << "2" << "Wrong date, please enter correct date"
                                        << "mskDate";
            *row("then the arrival date") << b << "" << "" << "15/01/2026" << "__/__/____" << "2" << missing << "mskArrivalDate";
            *row("then the quantity") << b << "" << "" << "15/01/2026" << "16/01/2026" << "2.5"
                                      << "Quantity is not a whole number, please enter proper quantity" << "txtQuantity";
            *row("an arrival in a closed period is fine") << b << "" << "" << "15/01/2026" << "20/12/2025" << "2" << "" << "";
            *row("names with an apostrophe") << b << "DIYAFA BUS COMPANY" << "O'NEIL TOURS" << "15/01/2026" << "16/01/2026" << "" << "" << "";
        }
    }
    void checksInOrder()
    {
        QFETCH(QString, backend);
        QFETCH(QString, company);
        QFETCH(QString, agent);
        QFETCH(QString, date);
        QFETCH(QString, arrival);
        QFETCH(QString, quantity);
        QFETCH(QString, message);
        QFETCH(QString, field);
        auto t = transportDatabase(backend);
        BookingBook book(t->db());
        Booking b = booking();
        b.companyName = company;
        b.partyName = agent;
        b.vDate = date;
        b.arrivalDate = arrival;
        b.quantity = quantity;
        const Verdict v = book.check(b, OpenDate);
        QCOMPARE(v.message, message);
        QCOMPARE(v.field, field);
        // Saving runs the same checks again inside its transaction.
        const Verdict saved = book.save(b, QStringLiteral("CLERK"), Today);
        QCOMPARE(saved.message, v.ok ? Saved : message);
        // A refused save leaves no row; a passed one adds exactly one.
        QCOMPARE(bookings(t->db()), v.ok ? 1 : 0);
    }

    void closingDateMovedMeanwhile_data() { TestDatabase::addBackendRows(); }
    void closingDateMovedMeanwhile()
    {
        // The screen passed its date check; another workstation then closes January.
        QFETCH(QString, backend);
        auto t = transportDatabase(backend);
        BookingBook book(t->db());
        QVERIFY(book.check(booking(), OpenDate));
        // Through a second connection, as another workstation would, after the check has passed;
        // 2026-01-31 closes the booking date 15/01/2026.
        t->openAnother()->exec(QStringLiteral("UPDATE tblClosingDate SET ClosingDate = '2026-01-31'"));
        // The save therefore reads the closing date afresh instead of trusting the earlier check.
        const Verdict v = book.save(booking(), QStringLiteral("CLERK"), Today);
        QCOMPARE(v.message, QStringLiteral("Sorry, you enter wrong date because data has closed at this date."));
        QCOMPARE(v.field, QStringLiteral("mskDate"));
        QCOMPARE(bookings(t->db()), 0);
    }

    void agentRenamedMeanwhile_data() { TestDatabase::addBackendRows(); }
    void agentRenamedMeanwhile()
    {
        // Another workstation renames the agent while this one saves a booking for him: the save waits for
        // the rename and then refuses the old name, so no booking is left under a name no account has.
        QFETCH(QString, backend);
        auto t = transportDatabase(backend);
        auto other = t->openAnother();
        // The rename stays uncommitted, holding whatever it locked, until the commit below.
        Transaction renaming(*other);
        PartyRecord renamed{QStringLiteral("12-10-002"), QStringLiteral("O'NEIL HOLIDAYS"), {}, {}, {}, {}, {}};
        QVERIFY(PartyBook(*other).modify(QStringLiteral("12-10-002"), QStringLiteral("O'NEIL TOURS"), renamed, QStringLiteral("ADMIN")));
        Verdict v;
        // The save runs on its own thread with a connection opened there, because it is expected
        // to block on the rename and a Qt SQL connection is used only from the thread that made
        // it.
        std::thread workstation([&] {
            Database mine(t->params());
            v = BookingBook(mine).save(booking(), QStringLiteral("CLERK"), Today);
        });
        // Gives the save time to reach the rename's lock; if it had not yet started, it would read
        // the committed new name and be refused all the same.
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        renaming.commit();
        workstation.join();
        QCOMPARE(v.message, QStringLiteral("Party Name not found, Please select valid Party Name."));
        QCOMPARE(bookings(t->db()), 0);
    }

    void saveTwice_data() { TestDatabase::addBackendRows(); }
    void saveTwice()
    {
        QFETCH(QString, backend);
        auto t = transportDatabase(backend);
        BookingBook book(t->db());
        const Verdict first = book.save(booking(), QStringLiteral("CLERK"), Today);
        QCOMPARE(first.message, Saved);
        // On success the verdict's field points back at the voucher box.
        QCOMPARE(first.field, QStringLiteral("txtVoucherNo"));
        QVERIFY(book.save(booking(), QStringLiteral("CLERK"), Today));
        const qint64 srNo = countOf(t->db(), QStringLiteral("SELECT MIN(SrNo) FROM tblSpecialTransport"));
        // The second save of the same booking gets the next serial number.
        const std::optional<Booking> one = book.load(srNo), two = book.load(srNo + 1);
        QVERIFY(one && two);
        Booking expected = booking();
        expected.srNo = srNo;
        expected.amount = QStringLiteral("325"); // 150 × 2 + 25
        expected.userName = QStringLiteral("CLERK");
        expected.entryDate = QStringLiteral("01/03/2026");
        QCOMPARE(*one, expected);
        expected.srNo = srNo + 1;
        QCOMPARE(*two, expected);
        // The pick lists hold distinct values: two bookings give one driver, and the never-set
        // dummy name gives one empty entry.
        QCOMPARE(book.list(BookingBook::List::Driver), QStringList{"ABDUL RAHMAN"});
        QCOMPARE(book.list(BookingBook::List::DummyName), QStringList{""});
        QCOMPARE(book.list(BookingBook::List::PaymentType), QStringList{"CASH"});
    }

    void modifyStoresQuantityAmountAndUser_data() { TestDatabase::addBackendRows(); }
    void modifyStoresQuantityAmountAndUser()
    {
        QFETCH(QString, backend);
        auto t = transportDatabase(backend);
        BookingBook book(t->db());
        // Saved on 1 February, so the later modify must restamp the entry date with Today.
        QVERIFY(book.save(booking(), QStringLiteral("CLERK"), QDate(2026, 2, 1)));
        // MAX(SrNo) is the booking just saved, the only one.
        Booking loaded = *book.load(countOf(t->db(), QStringLiteral("SELECT MAX(SrNo) FROM tblSpecialTransport")));
        Booking edited = loaded;
        edited.quantity = QStringLiteral("3");
        edited.sale = QStringLiteral("12.5");
        const Verdict v = book.modify(loaded, edited, QStringLiteral("ADMIN"), Today);
        QCOMPARE(v.message, QStringLiteral("Special Transport has modified successfully"));
        const Booking stored = *book.load(loaded.srNo);
        QCOMPARE(stored.quantity, QStringLiteral("3"));
        QCOMPARE(stored.amount, QStringLiteral("62.5")); // 12.5 × 3 + 25
        QCOMPARE(stored.userName, QStringLiteral("ADMIN"));
        QCOMPARE(stored.entryDate, QStringLiteral("01/03/2026"));
        // This holds only because modify brings `loaded` up to the row it stored, which the next
        // modify needs as its loaded state.
        QCOMPARE(loaded, stored);
        // Modify again without a change: the same values, rewritten by the current user.
        QVERIFY(book.modify(loaded, loaded, QStringLiteral("CLERK"), Today));
        QCOMPARE(book.load(loaded.srNo)->userName, QStringLiteral("CLERK"));
        QCOMPARE(bookings(t->db()), 1);
    }

    void deleteRemovesTheLoadedBooking_data() { TestDatabase::addBackendRows(); }
    void deleteRemovesTheLoadedBooking()
    {
        // Three bookings share an operation number; deletion takes exactly the loaded one.
        QFETCH(QString, backend);
        auto t = transportDatabase(backend);
        BookingBook book(t->db());
        for (int i = 0; i < 3; ++i)
            QVERIFY(book.save(booking(QStringLiteral("OP-7")), QStringLiteral("CLERK"), Today));
        const qint64 first = countOf(t->db(), QStringLiteral("SELECT MIN(SrNo) FROM tblSpecialTransport"));
        Booking loaded = *book.load(first + 1);

        // The operation number on screen must match the loaded booking's; on a mismatch nothing is
        // deleted.
        const Verdict edited = book.remove(loaded, QStringLiteral("OP-8"));
        QCOMPARE(edited.message, QStringLiteral("The operation # on screen is not that of the loaded booking, nothing was deleted"));
        QCOMPARE(bookings(t->db()), 3);

        // Only the row with the loaded SrNo goes, although all three share OP-7.
        const Verdict v = book.remove(loaded, QStringLiteral("OP-7"));
        QCOMPARE(v.message, QStringLiteral("Special Transport has deleted successfully"));
        QCOMPARE(countOf(t->db(), QStringLiteral("SELECT COUNT(*) FROM tblSpecialTransport WHERE SrNo = ?"), {first + 1}), 0);
        QCOMPARE(bookings(t->db()), 2);
        // After a successful remove, `loaded` counts as not loaded, so repeating remove or modify
        // with it is refused.
        QCOMPARE(book.remove(loaded, QStringLiteral("OP-7")).message, QStringLiteral("No booking is loaded, please choose one from the list first"));
        QCOMPARE(book.modify(loaded, loaded, QStringLiteral("CLERK"), Today).message,
                 QStringLiteral("No booking is loaded, please choose one from the list first"));
    }

    void staleScreen_data() { TestDatabase::addBackendRows(); }
    void staleScreen()
    {
        QFETCH(QString, backend);
        auto t = transportDatabase(backend);
        BookingBook book(t->db());
        QVERIFY(book.save(booking(), QStringLiteral("CLERK"), Today));
        const qint64 srNo = countOf(t->db(), QStringLiteral("SELECT MAX(SrNo) FROM tblSpecialTransport"));
        Booking mine = *book.load(srNo);

        auto other = t->openAnother();
        BookingBook theirs(*other);
        // Both screens load the same row; the other workstation then modifies it first.
        Booking their = *theirs.load(srNo);
        Booking theirEdit = their;
        theirEdit.paxName = QStringLiteral("ANOTHER GROUP");
        QVERIFY(theirs.modify(their, theirEdit, QStringLiteral("ADMIN"), Today));

        Booking myEdit = mine;
        myEdit.quantity = QStringLiteral("5");
        // This screen still holds the old row, so modify and remove both refuse and leave the
        // other workstation's edit in place.
        QCOMPARE(book.modify(mine, myEdit, QStringLiteral("CLERK"), Today).message, Changed);
        QCOMPARE(book.remove(mine, mine.voucherNo).message, Changed);
        QCOMPARE(book.load(srNo)->paxName, QStringLiteral("ANOTHER GROUP"));

        QVERIFY(theirs.remove(their, their.voucherNo));
        // Now the screen matches the last stored state, so the refusal is for the deleted row, not
        // for a change; srNo is set again because the other workstation's remove cleared it.
        mine = their;
        mine.srNo = srNo;
        QCOMPARE(book.modify(mine, myEdit, QStringLiteral("CLERK"), Today).message,
                 QStringLiteral("This booking has been deleted on another workstation, nothing was changed"));
    }

    void closedBookingStaysAsItIs_data() { TestDatabase::addBackendRows(); }
    void closedBookingStaysAsItIs()
    {
        // January is closed after the booking was entered: it can no longer be moved out of January or
        // deleted, although the date on screen is open.
        QFETCH(QString, backend);
        auto t = transportDatabase(backend);
        BookingBook book(t->db());
        QVERIFY(book.save(booking(), QStringLiteral("CLERK"), Today));
        Booking loaded = *book.load(countOf(t->db(), QStringLiteral("SELECT MAX(SrNo) FROM tblSpecialTransport")));
        // Closes January after the booking was stored on 15/01/2026.
        t->setClosingDate(QStringLiteral("2026-01-31"));
        Booking edited = loaded;
        edited.vDate = QStringLiteral("01/02/2026");
        const QString closed = QStringLiteral("This booking is dated in a closed period and can not be changed");
        // Refused although 01/02/2026 is open, because the stored date lies in the closed period;
        // remove is refused the same way.
        const Verdict v = book.modify(loaded, edited, QStringLiteral("CLERK"), Today);
        QCOMPARE(v.message, closed);
        QCOMPARE(v.field, QStringLiteral("mskDate"));
        QCOMPARE(book.remove(loaded, loaded.voucherNo).message, closed);
        QCOMPARE(book.load(loaded.srNo)->vDate, QStringLiteral("15/01/2026"));
    }

    // The grids page through their result; every filter gives exactly the rows, in the order, of the
    // same selection read whole. The agents are many (40 AGENT nn), so a broad filter reads the rows in
    // order and a narrow one merges the rows of the few names it matches.
    void gridsEqualTheWholeResult_data()
    {
        QTest::addColumn<QString>("backend");
        QTest::addColumn<QString>("company");
        QTest::addColumn<QString>("agent");
        QTest::addColumn<QString>("date");
        QTest::addColumn<bool>("arrivalGrid");
        QTest::addColumn<QString>("arrival");
        // Filters match a part of a name. "AGENT 1" matches the ten names AGENT 10 to AGENT 19,
        // because the numbers have two digits. "AGENT" matches all forty, "agent 2" matches AGENT
        // 20 to AGENT 29 within O'HARA LINES, and "ZZZ" matches none.
        for (const QString &b : TestDatabase::backends()) {
            auto row = [&](const char *tag) { return &QTest::newRow(qPrintable(b + u':' + QLatin1String(tag))); };
            *row("every booking") << b << "" << "" << "__/__/____" << false << "";
            *row("a company") << b << "hijaz" << "" << "__/__/____" << false << "";
            *row("an agent: merged") << b << "" << "O'NEIL TOURS" << "__/__/____" << false << "";
            *row("a few agents: merged") << b << "" << "AGENT 1" << "__/__/____" << false << "";
            *row("many agents: in order") << b << "" << "AGENT" << "__/__/____" << false << "";
            *row("company and agent") << b << "O'HARA" << "agent 2" << "__/__/____" << false << "";
            *row("no agent matches") << b << "" << "ZZZ" << "__/__/____" << false << "";
            *row("one booking date") << b << "" << "AL NOOR" << "07/01/2026" << false << "";
            *row("one arrival date") << b << "" << "" << "__/__/____" << true << "08/01/2026";
            *row("every arrival") << b << "" << "" << "__/__/____" << true << "__/__/____";
        }
    }
    void gridsEqualTheWholeResult()
    {
        QFETCH(QString, backend);
        QFETCH(QString, company);
        QFETCH(QString, agent);
        QFETCH(QString, date);
        QFETCH(bool, arrivalGrid);
        QFETCH(QString, arrival);
        Database &db = gridDb(backend);

        // The reference query, built from the same filter values with Database's own LIKE helpers;
        // "1 = 1" lets each condition be appended with AND.
        QString where = QStringLiteral("1 = 1");
        QVariantList values;
        if (arrivalGrid) {
            // The empty date mask means no date filter.
            if (arrival != QLatin1String(DateText::EmptyMask)) {
                where += QStringLiteral(" AND ArrivalDate = ?");
                values << DateText::toSql(DateText::fromDmy(arrival));
            }
        } else {
            for (const auto &[column, text] : {std::pair{QStringLiteral("CompanyName"), company}, {QStringLiteral("PartyName"), agent}}) {
                where += QStringLiteral(" AND ") + db.likeContainsSql(column);
                values << Database::containsPattern(text);
            }
            if (date != QLatin1String(DateText::EmptyMask)) {
                where += QStringLiteral(" AND VDate = ?");
                values << DateText::toSql(DateText::fromDmy(date));
            }
        }
        QStringList whole;
        // Both grids are expected in booking-date then SrNo order, the arrival grid included.
        QSqlQuery q = db.exec(QStringLiteral("SELECT SrNo FROM SpecialTransport WHERE %1 ORDER BY VDate, SrNo").arg(where), values);
        while (q.next())
            whole << q.value(0).toString();

        BookingBook book(db);
        BookingGridModel grid;
        // gridColumn fetches page after page until the model has none left, then reads the SrNo
        // column.
        const QStringList paged = gridColumn(grid, arrivalGrid ? book.arrivalGrid(grid.fields(), arrival)
                                                         : book.bookingGrid(grid.fields(), company, agent, date),
                                             BookingGridModel::SrNo);
        QCOMPARE(paged, whole);
        // srNoAt gives the number as an integer, checked against the first row read whole.
        if (!paged.isEmpty())
            QCOMPARE(grid.srNoAt(0), whole.first().toLongLong());
    }

    void renamedAccountReachesTheTransportData_data() { TestDatabase::addBackendRows(); }
    void renamedAccountReachesTheTransportData()
    {
        QFETCH(QString, backend);
        auto t = transportDatabase(backend);
        // One booking, one sharing trip and one own tariff, all under O'NEIL TOURS, are stored
        // before account 12-10-002 is renamed.
        QVERIFY(BookingBook(t->db()).save(booking(), QStringLiteral("CLERK"), Today));
        SharingTrip trip;
        trip.voucherNo = QStringLiteral("1");
        trip.vDate = QStringLiteral("15/01/2026");
        trip.partyName = QStringLiteral("O'NEIL TOURS");
        QVERIFY(TripBook(t->db()).save(trip, QStringLiteral("CLERK"), Today));
        TariffRow own{0, QStringLiteral("01/01/2026"), QStringLiteral("31/01/2026"), QStringLiteral("JEDDAH-MAKKAH"), QStringLiteral("BUS"),
                      QStringLiteral("120"), QStringLiteral("O'NEIL TOURS"), QStringLiteral("PRIVATE")};
        QVERIFY(TariffBook(t->db()).save(own));

        const QString renamed = QStringLiteral("O'NEIL & SONS");
        QVERIFY(PartyBook(t->db()).modify(QStringLiteral("12-10-002"), QStringLiteral("O'NEIL TOURS"),
                                          PartyRecord{QStringLiteral("12-10-002"), renamed, {}, {}, {}, {}, {}}, QStringLiteral("ADMIN")));

        BookingGridModel bookings;
        // Filtering by a part found only in the new name finds the one booking, and below the one
        // trip, under it.
        QCOMPARE(gridColumn(bookings, BookingBook(t->db()).bookingGrid(bookings.fields(), QString(), QStringLiteral("SONS"), DateText::EmptyMask),
                            BookingGridModel::PartyName),
                 QStringList{renamed});
        TripGridModel trips;
        QCOMPARE(gridColumn(trips, TripBook(t->db()).grid(trips.fields(), QStringLiteral("& SONS"), DateText::EmptyMask), TripGridModel::PartyName),
                 QStringList{renamed});
        TariffBook tariff(t->db());
        // The tariff now belongs to the new name, and its 120 still applies to an arrival on
        // 16/01/2026, inside its 01/01–31/01/2026 range.
        QCOMPARE(tariff.tariffPartyOf(renamed), renamed);
        QCOMPARE(tariff.saleFor(renamed, QStringLiteral("JEDDAH-MAKKAH"), QStringLiteral("BUS"), QStringLiteral("16/01/2026"))->toString(),
                 QStringLiteral("120"));
    }
};

// Runs the tests with a core application only; no window is shown.
QTEST_GUILESS_MAIN(TestBookingBook)
#include "tst_bookingbook.moc"
