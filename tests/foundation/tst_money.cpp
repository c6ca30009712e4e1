/*
 * Checks Money and Rounding. Money reads decimal text into a whole count of ten-thousandths,
 * rounds half to even at the fifth place, and refuses more than fourteen whole digits or any
 * character but ASCII digits, one point and a minus. Text it prints reads back as the same amount.
 * rounded, balanceText and fromDb work on that count. Rounding turns what was typed in a box into
 * its shown text, using the places count that its setting selects.
 */
#include "foundation/Money.h"
#include "foundation/Rounding.h"

#include <QTest>

class TestMoney : public QObject
{
    Q_OBJECT
private slots:
    void parseAndFormat_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("shown");
        QTest::newRow("whole") << "1500" << true << "1500";
        QTest::newRow("trailing zeros") << "12.50" << true << "12.5";
        QTest::newRow("exact cents") << "1234567.89" << true << "1234567.89";
        QTest::newRow("leading point") << ".5" << true << "0.5";
        QTest::newRow("trailing point") << "7." << true << "7";
        QTest::newRow("negative fraction") << "-0.25" << true << "-0.25";
        // 0.00005 lies halfway between 0 and 0.0001 and goes to the even 0; 0.00015 lies halfway
        // and goes to the even 0.0002.
        QTest::newRow("fifth place half even down") << "0.00005" << true << "0";
        QTest::newRow("fifth place half even up") << "0.00015" << true << "0.0002";
        // Any digit past the half rounds up, however far down it lies.
        QTest::newRow("past the half") << "0.000050001" << true << "0.0001";
        QTest::newRow("lone point") << "." << false << "";
        QTest::newRow("empty") << "" << false << "";
        QTest::newRow("letters") << "12a" << false << "";
        QTest::newRow("two points") << "1.2.3" << false << "";
        QTest::newRow("separator") << "1,000" << false << "";
        QTest::newRow("Arabic-Indic digits") << QString::fromUtf8("\u0661\u0662") << false << "";
        QTest::newRow("full-width digit") << QString::fromUtf8("\uff17") << false << "";
        QTest::newRow("superscript two") << QString::fromUtf8("1\u00b2") << false << "";
        QTest::newRow("largest amount") << "99999999999999.9999" << true << "99999999999999.9999";
        // Leading zeros are not counted toward the fourteen whole digits.
        QTest::newRow("leading zeros do not count") << "000000000000000001.5" << true << "1.5";
        QTest::newRow("fifteen whole digits") << "100000000000000" << false << "";
        // Rounding gives 100000000000000, which has fifteen whole digits, so the limit is applied
        // after rounding.
        QTest::newRow("rounds up past the largest") << "99999999999999.99995" << false << "";
        QTest::newRow("negative largest") << "-99999999999999.9999" << true << "-99999999999999.9999";
        // The explicit length of 3 keeps the NUL inside the string instead of ending it.
        QTest::newRow("NUL inside") << QString::fromUtf8("1\0" "2", 3) << false << "";
    }
    void parseAndFormat()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(QString, shown);
        const auto m = Money::parse(text);
        QCOMPARE(m.has_value(), valid);
        if (valid) {
            QCOMPARE(m->toString(), shown);
            // Parsing the shown text must give back the same amount, so toString may drop nothing
            // that parse would keep.
            QCOMPARE(Money::parse(shown), m); // what is shown reads back as the same amount
        }
    }

    void rounding_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("places");
        QTest::addColumn<QString>("rounded");
        QTest::newRow("12.346 to 2") << "12.346" << 2 << "12.35";
        QTest::newRow("2.5 to 0") << "2.5" << 0 << "2";
        QTest::newRow("3.5 to 0") << "3.5" << 0 << "4";
        QTest::newRow("-2.5 to 0") << "-2.5" << 0 << "-2";
        QTest::newRow("-3.5 to 0") << "-3.5" << 0 << "-4";
        // Decimal exactness matters here: 12.345 rounds to the even 12.34, a result binary
        // floating point could miss.
        QTest::newRow("12.345 to 2") << "12.345" << 2 << "12.34";
        QTest::newRow("12.355 to 2") << "12.355" << 2 << "12.36";
        QTest::newRow("0.125 to 2") << "0.125" << 2 << "0.12";
        QTest::newRow("4 places unchanged") << "1.2345" << 4 << "1.2345";
    }
    void rounding()
    {
        QFETCH(QString, text);
        QFETCH(int, places);
        QFETCH(QString, rounded);
        // The parse result is dereferenced without a check, so every row must hold valid text.
        QCOMPARE(Money::parse(text)->rounded(places).toString(), rounded);
    }

    void balances()
    {
        // A debit of 500 and credits of 200 and 400 on one account.
        Money balance = *Money::parse("500");
        balance -= *Money::parse("200");
        // 500 - 200 = 300, which is positive and shown DR; a further 300 - 400 = -100 is shown as
        // its magnitude with CR.
        QCOMPARE(balance.balanceText(), QStringLiteral("300 DR"));
        balance -= *Money::parse("400");
        QCOMPARE(balance.balanceText(), QStringLiteral("100 CR"));
        QCOMPARE(Money::parse("-1200.5")->balanceText(), QStringLiteral("1200.5 CR"));
        // Zero counts as DR.
        QCOMPARE(Money().balanceText(), QStringLiteral("0 DR"));
    }

    void databaseValues()
    {
        // 12345678900 ten-thousandths is 1234567.89; a numeric string of the same digits gives the
        // same amount.
        QCOMPARE(Money::fromDb(QVariant(qint64(12345678900))).toString(), QStringLiteral("1234567.89"));
        QCOMPARE(Money::fromDb(QVariant(QStringLiteral("12345678900"))).toString(), QStringLiteral("1234567.89"));
        QVERIFY(Money::fromDb(QVariant()).isZero());
        // A sum over a large book has more digits than a typed amount may have.
        QCOMPARE(Money::fromDb(QVariant(QStringLiteral("123456789012345678"))).units(), 123456789012345678LL);
    }

    void normalisation_data()
    {
        QTest::addColumn<QString>("valueInPoints");
        QTest::addColumn<int>("yes");
        QTest::addColumn<int>("no");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("left");
        // With NO, the no count (2) is used; with YES, the yes count (0).
        QTest::newRow("NO 2 places") << "NO" << 0 << 2 << "12.346" << "12.35";
        QTest::newRow("YES 0 half even down") << "YES" << 0 << 2 << "2.5" << "2";
        QTest::newRow("YES 0 half even up") << "YES" << 0 << 2 << "3.5" << "4";
        // Rounding itself turns an empty box or a lone point into "0".
        QTest::newRow("empty box") << "NO" << 0 << 2 << "" << "0";
        QTest::newRow("lone point") << "NO" << 0 << 2 << "." << "0";
        QTest::newRow("trailing zeros") << "NO" << 0 << 2 << "12.50" << "12.5";
        QTest::newRow("not loaded: unrounded") << "" << 0 << 2 << "12.346" << "12.346";
    }
    void normalisation()
    {
        QFETCH(QString, valueInPoints);
        QFETCH(int, yes);
        QFETCH(int, no);
        QFETCH(QString, typed);
        QFETCH(QString, left);
        // The braces fill valueInPoints, then the YES places count, then the NO places count.
        const Rounding r{valueInPoints, yes, no};
        QCOMPARE(r.normalize(typed), left);
    }
};

QTEST_GUILESS_MAIN(TestMoney)
#include "tst_money.moc"
