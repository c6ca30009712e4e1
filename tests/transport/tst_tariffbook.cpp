/*
 * Checks TariffBook, which stores transport tariffs by period, sector, vehicle type and optional
 * customer, against every backend. It covers record numbering, the order of input checks, grid
 * filtering, guarded modify and delete across two connections, and the sale price look-up for an
 * arrival date. Most tests open a fresh TestDatabase. pricing and tariffLists instead share one
 * read-only fixture per backend, built on first use by pricingDb, so no test may change those
 * rows. The helpers tariff and save build a row from text and insist that saving it succeeds.
 */
#include "TransportFixture.h"
#include "support/TestDatabase.h"
#include "transport/TariffBook.h"
#include "transport/TariffGridModel.h"

#include <QTest>

#include <map>

namespace {

// Dates are dd/MM/yyyy text as typed on screen, and sale is text too. An empty customer makes a
// general tariff, as the pricing cases show, and status is always PRIVATE.
TariffRow tariff(const char *from, const char *to, const char *sector, const char *type, const char *sale, const char *customer = "")
{
    TariffRow r;
    r.dateFrom = QString::fromUtf8(from);
    r.dateTo = QString::fromUtf8(to);
    r.sector = QString::fromUtf8(sector);
    r.type = QString::fromUtf8(type);
    r.sale = QString::fromUtf8(sale);
    r.partyName = QString::fromUtf8(customer);
    r.status = QStringLiteral("PRIVATE");
    return r;
}

// QVERIFY2 returns only from this helper, not from the calling test. A failed save is recorded
// with its Verdict message, and the caller carries on.
void save(TariffBook &book, const TariffRow &row)
{
    const Verdict v = book.save(row);
    QVERIFY2(v.ok, qPrintable(v.message));
}

} // namespace

class TestTariffBook : public QObject
{
    Q_OBJECT

    // The pricing fixture, made once per backend and only read.
    std::map<QString, std::unique_ptr<TestDatabase>> pricing_;
    // operator[] inserts an empty pointer the first time a backend is asked for, which triggers
    // building its fixture. Every later call returns the same database.
    Database &pricingDb(const QString &backend)
    {
        auto &t = pricing_[backend];
        if (!t) {
            t = std::make_unique<TestDatabase>(backend);
            TariffBook book(t->db());
            const char *jan1 = "01/01/2024", *jan31 = "31/01/2024";
            save(book, tariff(jan1, jan31, "JEDDAH-MAKKAH", "BUS", "150"));
            save(book, tariff(jan1, jan31, "AIRPORT-HOTEL", "BUS", "90"));
            // O'NEIL TOURS's own price for JEDDAH-MAKKAH. 120 applies only to that agent, while
            // everyone else gets the general 150.
            save(book, tariff(jan1, jan31, "JEDDAH-MAKKAH", "BUS", "120", "O'NEIL TOURS"));
            // Overlapping periods: a season over the year, entered after the year ...
            save(book, tariff(jan1, "31/12/2024", "MADINAH", "BUS", "300"));
            // This narrower season sits inside the yearly 300. The look-up must give 400 on 15
            // January and 300 on 25 January.
            save(book, tariff("10/01/2024", "20/01/2024", "MADINAH", "BUS", "400"));
            // ... and one entered before the year,
            save(book, tariff("01/03/2024", "31/03/2024", "MADINAH", "COASTER", "500"));
            // This yearly row is saved after the March season, yet 15 March still gives 500. So
            // the order of entry does not decide which period wins.
            save(book, tariff(jan1, "31/12/2024", "MADINAH", "COASTER", "200"));
            // ... and the same period entered twice.
            save(book, tariff("01/06/2024", "30/06/2024", "TAIF", "BUS", "100"));
            // Same period as the row before it. The look-up on 30 June gives 110, the price of the
            // later save.
            save(book, tariff("01/06/2024", "30/06/2024", "TAIF", "BUS", "110"));
        }
        return t->db();
    }

private slots:
    void recordNumbers_data() { TestDatabase::addBackendRows(); }
    void recordNumbers()
    {
        // 1 on an empty table, 2 after a save; saving the same screen twice stores two rows.
        QFETCH(QString, backend);
        TestDatabase t(backend);
        TariffBook book(t.db());
        QCOMPARE(book.nextRecordNo(), 1);
        const TariffRow row = tariff("01/01/2026", "30/06/2026", "JEDDAH-MAKKAH", "BUS", ""); // a cleared sale box is 0
        const Verdict first = book.save(row);
        QCOMPARE(first.message, QStringLiteral("Transport Tariff has saved successfully"));
        QCOMPARE(first.field, QStringLiteral("cmbSector"));
        QCOMPARE(book.nextRecordNo(), 2);
        QVERIFY(book.save(row));
        // load takes a record number. The two saves of one row differ only in recordNo, which is
        // overwritten before comparing.
        const std::optional<TariffRow> one = book.load(1), two = book.load(2);
        QVERIFY(one && two);
        QCOMPARE(one->sale, QStringLiteral("0"));
        TariffRow same = *two;
        same.recordNo = 1;
        QCOMPARE(same, *one);
        // sectors and types list distinct values, so two stored rows give one entry each.
        QCOMPARE(book.sectors(), QStringList{QStringLiteral("JEDDAH-MAKKAH")});
        QCOMPARE(book.types(), QStringList{QStringLiteral("BUS")});
    }

    // checks sets a closing date of 31 December 2025, yet the 1900-to-1800 row passes. So tariffs
    // are held neither to the closing date nor to a from-before-to order. The from date is judged
    // fully before the to date: in "first date first", the impossible 31 April in the to date goes
    // unreported while the from day is still masked blank.
    void checks_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("sale");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("field");
        const char *wrong = "Wrong date, please enter correct date";
        QTest::newRow("no 31 April") << "31/04/2024" << "30/06/2024" << "10" << wrong << "mskDateFrom";
        QTest::newRow("day 0") << "00/01/2024" << "30/06/2024" << "10" << wrong << "mskDateFrom";
        QTest::newRow("first date first") << "__/01/2024" << "31/04/2024" << "10" << "Date is missing, please enter proper date" << "mskDateFrom";
        QTest::newRow("then the second") << "01/01/2024" << "31/04/2024" << "10" << wrong << "mskDateTo";
        QTest::newRow("sale") << "01/01/2024" << "30/06/2024" << "1.2.3" << "Sale is not a number, please enter proper sale" << "txtSale";
        QTest::newRow("closed or reversed periods are no concern") << "01/01/1900" << "01/01/1800" << "10" << "" << "";
    }
    void checks()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, sale);
        QFETCH(QString, message);
        QFETCH(QString, field);
        TestDatabase t(QStringLiteral("sqlite"));
        // The closing date is passed in yyyy-MM-dd form, unlike the dd/MM/yyyy text of the rows.
        t.setClosingDate(QStringLiteral("2025-12-31"));
        TariffBook book(t.db());
        TariffRow row = tariff("", "", "S", "T", "");
        row.dateFrom = from;
        row.dateTo = to;
        row.sale = sale;
        const Verdict v = book.check(row);
        QCOMPARE(v.message, message);
        QCOMPARE(v.field, field);
        // save must refuse exactly when check does, and a passing row adds one record.
        QCOMPARE(book.save(row).ok, v.ok);
        QCOMPARE(countOf(t.db(), QStringLiteral("SELECT COUNT(*) FROM tblTransportTariff")), v.ok ? 1 : 0);
    }

    void customerFilter_data() { TestDatabase::addBackendRows(); }
    void customerFilter()
    {
        QFETCH(QString, backend);
        TestDatabase t(backend);
        TariffBook book(t.db());
        save(book, tariff("01/02/2026", "28/02/2026", "A", "BUS", "1"));
        save(book, tariff("01/01/2026", "31/01/2026", "B", "BUS", "2", "AL NOOR TRAVEL"));
        save(book, tariff("01/01/2026", "31/01/2026", "A", "BUS", "3", "O'NEIL TOURS"));
        TariffGridModel grid;
        // By first day, type, sector: the January rows first, sector A before B.
        QCOMPARE(gridColumn(grid, book.grid(grid.fields(), QString()), TariffGridModel::Sale), (QStringList{"3", "2", "1"}));
        // The filter text is matched against the party name, so "NOOR" finds AL NOOR TRAVEL only.
        QCOMPARE(gridColumn(grid, book.grid(grid.fields(), QStringLiteral("NOOR")), TariffGridModel::PartyName), QStringList{"AL NOOR TRAVEL"});
        // Lower-case o'neil, apostrophe included, still finds O'NEIL TOURS. So matching ignores
        // case and the quote is passed as data.
        QCOMPARE(gridColumn(grid, book.grid(grid.fields(), QStringLiteral("o'neil")), TariffGridModel::DateFrom), QStringList{"01/01/2026"});
        // recordNoAt maps a grid row back to its stored record. The O'NEIL row was the third
        // saved, so it is record 3.
        QCOMPARE(grid.recordNoAt(0), 3);
        // No party name contains a percent sign, and the result is empty. So "%" is matched as a
        // plain character, not as a wildcard that would list every row.
        QVERIFY(gridColumn(grid, book.grid(grid.fields(), QStringLiteral("%")), TariffGridModel::Sale).isEmpty());
    }

    void modifyAndDelete_data() { TestDatabase::addBackendRows(); }
    void modifyAndDelete()
    {
        QFETCH(QString, backend);
        TestDatabase t(backend);
        TariffBook book(t.db());
        save(book, tariff("01/01/2026", "31/01/2026", "A", "BUS", "10"));
        save(book, tariff("01/01/2026", "31/01/2026", "B", "BUS", "20"));

        // A default TariffRow stands for no loaded tariff. modify and remove both refuse it with
        // the same message.
        TariffRow nothing;
        QCOMPARE(book.modify(nothing, nothing).message, QStringLiteral("No tariff is loaded, please choose one from the list first"));
        QCOMPARE(book.remove(nothing).message, QStringLiteral("No tariff is loaded, please choose one from the list first"));

        // Record 2 is the sector B row with sale 20.
        TariffRow loaded = *book.load(2);
        TariffRow edited = loaded;
        edited.sale = QStringLiteral("25.50");
        edited.type = QStringLiteral("COASTER");
        // modify updates loaded in place. The sale 25.50 comes back as 25.5, and loaded then
        // serves as the current copy for later calls.
        const Verdict modified = book.modify(loaded, edited);
        QCOMPARE(modified.message, QStringLiteral("Transport Tariff has modified successfully"));
        QCOMPARE(loaded.sale, QStringLiteral("25.5"));
        QCOMPARE(book.load(2)->type, QStringLiteral("COASTER"));
        QVERIFY(book.modify(loaded, loaded)); // the row stays the target after its change

        // Another workstation changes the row: this screen's change and deletion are refused.
        auto other = t.openAnother();
        // A second connection loads the same row and sets its sale to 30, which leaves this
        // screen's loaded copy out of date.
        TariffRow theirs = *TariffBook(*other).load(2);
        TariffRow theirEdit = theirs;
        theirEdit.sale = QStringLiteral("30");
        QVERIFY(TariffBook(*other).modify(theirs, theirEdit));
        const QString changed = QStringLiteral(
            "This tariff has been changed on another workstation since it was loaded, nothing was changed; please choose it from the list again");
        // The out-of-date copy is turned away by both modify and remove, and the stored sale stays
        // at the other connection's 30.
        QCOMPARE(book.modify(loaded, edited).message, changed);
        QCOMPARE(book.remove(loaded).message, changed);
        QCOMPARE(book.load(2)->sale, QStringLiteral("30"));

        // After reloading, the copy is current again, so the deletion goes through and names
        // mskDateFrom as the next field.
        loaded = *book.load(2);
        const Verdict deleted = book.remove(loaded);
        QCOMPARE(deleted.message, QStringLiteral("Transport Tariff has deleted successfully"));
        QCOMPARE(deleted.field, QStringLiteral("mskDateFrom"));
        QCOMPARE(countOf(t.db(), QStringLiteral("SELECT COUNT(*) FROM tblTransportTariff")), 1);
        // The other connection's copy now points at a missing row. It gets the deleted message
        // rather than the changed one.
        QCOMPARE(TariffBook(*other).modify(theirs, theirEdit).message,
                 QStringLiteral("This tariff has been deleted on another workstation, nothing was changed"));
    }

    // In the sale column, "0" means the look-up found no tariff and "unchanged" means saleFor
    // returned no value. O'NEIL has rows of his own, so on AIRPORT-HOTEL he gets 0 rather than the
    // general 90. Period ends count as inside: 1 and 31 January give 150, while 31 December 2023
    // and 1 February give 0. A fully masked date gives 0, but the impossible 31 February leaves
    // the box alone.
    void pricing_data()
    {
        QTest::addColumn<QString>("backend");
        QTest::addColumn<QString>("agent");
        QTest::addColumn<QString>("sector");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("arrival");
        QTest::addColumn<QString>("sale"); // "unchanged": the look-up leaves the box as it is
        for (const QString &b : TestDatabase::backends()) {
            auto row = [&](const char *tag) { return &QTest::newRow(qPrintable(b + u':' + QLatin1String(tag))); };
            const char *jm = "JEDDAH-MAKKAH";
            *row("agent without rows: general tariff") << b << "AL NOOR TRAVEL" << jm << "BUS" << "15/01/2024" << "150";
            *row("agent with rows: his own") << b << "O'NEIL TOURS" << jm << "BUS" << "15/01/2024" << "120";
            *row("agent with rows never general") << b << "O'NEIL TOURS" << "AIRPORT-HOTEL" << "BUS" << "15/01/2024" << "0";
            *row("first day of period") << b << "" << jm << "BUS" << "01/01/2024" << "150";
            *row("last day of period") << b << "" << jm << "BUS" << "31/01/2024" << "150";
            *row("day after period") << b << "" << jm << "BUS" << "01/02/2024" << "0";
            *row("day before period") << b << "" << jm << "BUS" << "31/12/2023" << "0";
            *row("no arrival date") << b << "" << jm << "BUS" << "__/__/____" << "0";
            *row("arrival no date") << b << "" << jm << "BUS" << "31/02/2024" << "unchanged";
            *row("season over the year") << b << "" << "MADINAH" << "BUS" << "15/01/2024" << "400";
            *row("the year outside the season") << b << "" << "MADINAH" << "BUS" << "25/01/2024" << "300";
            *row("season entered before the year") << b << "" << "MADINAH" << "COASTER" << "15/03/2024" << "500";
            *row("same period entered twice") << b << "" << "TAIF" << "BUS" << "30/06/2024" << "110";
        }
    }
    void pricing()
    {
        QFETCH(QString, backend);
        QFETCH(QString, agent);
        QFETCH(QString, sector);
        QFETCH(QString, type);
        QFETCH(QString, arrival);
        QFETCH(QString, sale);
        TariffBook book(pricingDb(backend));
        // tariffPartyOf gives the party whose rows apply: the agent's own name if he has rows,
        // otherwise an empty string, as tariffLists shows. saleFor then looks only among that
        // party's rows.
        const std::optional<Money> found = book.saleFor(book.tariffPartyOf(agent), sector, type, arrival);
        QCOMPARE(found ? found->toString() : QStringLiteral("unchanged"), sale);
    }

    void tariffLists_data() { TestDatabase::addBackendRows(); }
    void tariffLists()
    {
        QFETCH(QString, backend);
        TariffBook book(pricingDb(backend));
        const QString oneil = QStringLiteral("O'NEIL TOURS");
        QCOMPARE(book.tariffPartyOf(oneil), oneil);
        QCOMPARE(book.tariffPartyOf(QStringLiteral("AL NOOR TRAVEL")), QString());
        // For the general party, vehicleTypes gives sorted types without repeats. For O'NEIL, only
        // his own rows count.
        QCOMPARE(book.vehicleTypes(QString()), (QStringList{"BUS", "COASTER"}));
        QCOMPARE(book.vehicleTypes(oneil), QStringList{"BUS"});
        // BUS routes for the general party are the four sectors in sorted order. O'NEIL's own rows
        // give just one.
        QCOMPARE(book.routes(QString(), QStringLiteral("BUS")), (QStringList{"AIRPORT-HOTEL", "JEDDAH-MAKKAH", "MADINAH", "TAIF"}));
        QCOMPARE(book.routes(oneil, QStringLiteral("BUS")), QStringList{"JEDDAH-MAKKAH"});
    }

    void saveTakesAFreshNumber_data() { TestDatabase::addBackendRows(); }
    void saveTakesAFreshNumber()
    {
        // Two workstations shown the same proposal: the number is taken inside each saving transaction.
        QFETCH(QString, backend);
        TestDatabase t(backend);
        auto other = t.openAnother();
        const TariffRow row = tariff("01/01/2026", "31/01/2026", "A", "BUS", "1");
        TariffBook mine(t.db()), theirs(*other);
        // Both connections are first offered the same next number.
        QCOMPARE(mine.nextRecordNo(), theirs.nextRecordNo());
        QVERIFY(mine.save(row));
        QVERIFY(theirs.save(row));
        // The two saves still store distinct RecordNo values, so neither save reuses the offered
        // number.
        QCOMPARE(countOf(t.db(), QStringLiteral("SELECT COUNT(DISTINCT RecordNo) FROM tblTransportTariff")), 2);
    }
};

QTEST_GUILESS_MAIN(TestTariffBook)
#include "tst_tariffbook.moc"
