/*
 * Checks TransportAmount's arithmetic on text input. booking is sale times quantity, plus a
 * terminal charge, less a discount. trip is sale times quantity. whole reads a whole number that
 * fits in an int. An expected empty amount means the function returns no value.
 */
#include "transport/TransportAmount.h"

#include <QTest>

// Amounts of bookings and trips are exact, whatever binary floating point would make of them.
class TestTransportAmount : public QObject
{
    Q_OBJECT
private slots:
    // The terminal charge is added once per booking, not per unit: 150 × 2 + 25 = 325, and 100 × 3
    // + 50 − 20.25 = 329.75. Empty text and a lone point count as 0. The quantity must be whole,
    // though 2.00 is read as 2. 99999999999999 × 2000000000 is refused as too large.
    void booking_data()
    {
        QTest::addColumn<QString>("sale");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("terminal");
        QTest::addColumn<QString>("discount");
        QTest::addColumn<QString>("amount"); // empty: refused
        QTest::newRow("terminal once per booking") << "150" << "2" << "25" << "0" << "325";
        QTest::newRow("half price") << "12.5" << "3" << "0" << "0" << "37.5";
        QTest::newRow("tenths stay exact") << "0.1" << "3" << "0" << "0" << "0.3";
        QTest::newRow("discount taken off") << "100" << "3" << "50" << "20.25" << "329.75";
        QTest::newRow("empty quantity is 0") << "150" << "" << "25" << "0" << "25";
        QTest::newRow("lone point is 0") << "." << "4" << "10" << "0" << "10";
        QTest::newRow("quantity 2.00 is 2") << "7.5" << "2.00" << "0" << "0" << "15";
        QTest::newRow("fractional quantity") << "150" << "2.5" << "0" << "0" << "";
        QTest::newRow("letters in the sale") << "15O" << "2" << "0" << "0" << "";
        QTest::newRow("too large") << "99999999999999" << "2000000000" << "0" << "0" << "";
    }
    void booking()
    {
        QFETCH(QString, sale);
        QFETCH(QString, quantity);
        QFETCH(QString, terminal);
        QFETCH(QString, discount);
        QFETCH(QString, amount);
        const std::optional<Money> m = TransportAmount::booking(sale, quantity, terminal, discount);
        QCOMPARE(m ? m->toString() : QString(), amount);
    }

    // A trip has no terminal charge or discount: 250 × 3 = 750. A missing quantity gives 0, and a
    // negative quantity is refused.
    void trip_data()
    {
        QTest::addColumn<QString>("sale");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("amount");
        QTest::newRow("price per passenger") << "250" << "3" << "750";
        QTest::newRow("no passengers") << "250" << "" << "0";
        QTest::newRow("tenths") << "0.1" << "3" << "0.3";
        QTest::newRow("negative quantity") << "250" << "-3" << "";
    }
    void trip()
    {
        QFETCH(QString, sale);
        QFETCH(QString, quantity);
        QFETCH(QString, amount);
        const std::optional<Money> m = TransportAmount::trip(sale, quantity);
        QCOMPARE(m ? m->toString() : QString(), amount);
    }

    // Blanks around the digits are ignored, and 2147483647 is the largest value accepted.
    void wholeNumbers()
    {
        QCOMPARE(TransportAmount::whole(QStringLiteral(" 12 ")), 12);
        QCOMPARE(TransportAmount::whole(QStringLiteral("2147483647")), 2147483647);
        QVERIFY(!TransportAmount::whole(QStringLiteral("2147483648"))); // beyond the column
        QVERIFY(!TransportAmount::whole(QStringLiteral("12A")));
    }
};

QTEST_GUILESS_MAIN(TestTransportAmount)
#include "tst_transportamount.moc"
