#include "foundation/Database.h"
#include "foundation/DemoData.h"
#include "foundation/Money.h"
#include "support/TestDatabase.h"
#include "users/UserRights.h"

#include <QTest>

class TestDemoData : public QObject
{
    Q_OBJECT
private slots:
    void sampleIsConsistent_data() { TestDatabase::addBackendRows(); }
    void sampleIsConsistent()
    {
        QFETCH(QString, backend);
        TestDatabase t(backend);
        const DemoData::Counts c = DemoData(t.db()).fill(2);
        QCOMPARE(c.voucherLines, 2000);
        QCOMPARE(c.bookings, 600);
        QCOMPARE(c.sharingTrips, 200);
        QVERIFY(c.tariffs > 0 && c.alerts > 0);

        Database &db = t.db();
        // Every voucher balances, every type is there, numbers run from 1 without gaps per type.
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM (SELECT VoucherType, VoucherNo, VDate FROM tblPartyBalance "
                           "GROUP BY VoucherType, VoucherNo, VDate HAVING SUM(PartyBalance) <> 0) AS x").toInt(), 0);
        QSqlQuery types = db.exec("SELECT VoucherType, MIN(VoucherNo), MAX(VoucherNo), COUNT(DISTINCT VoucherNo) "
                                  "FROM tblPartyBalance GROUP BY VoucherType ORDER BY VoucherType");
        QStringList seen;
        while (types.next()) {
            seen << types.value(0).toString();
            QCOMPARE(types.value(1).toInt(), 1);
            QCOMPARE(types.value(2).toInt(), types.value(3).toInt());
        }
        QCOMPARE(seen, (QStringList{"BP", "BR", "CP", "CR", "JV"}));
        QVERIFY(Money::fromDb(db.scalar("SELECT SUM(PartyBalance) FROM tblPartyBalance")).isZero());
        // Postings go to existing accounts that are not group heads, under the account's own name.
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM tblPartyBalance b LEFT JOIN tblPartyInfo p ON p.PartyCode = b.PartyCode "
                           "WHERE p.PartyCode IS NULL OR p.PartyName <> b.PartyName OR b.PartyCode LIKE '__-__-000%'").toInt(), 0);
        QCOMPARE(db.scalar("SELECT PartyName FROM tblPartyInfo WHERE PartyCode = '19-10-001'").toString(), QStringLiteral("CASH IN HAND"));
        // Bookings are priced as sale x quantity + extra - discount, and name existing agents.
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM tblSpecialTransport WHERE Amount <> Sale * Quantity + HajjTerminal - Discount").toInt(), 0);
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM tblSpecialTransport s LEFT JOIN tblPartyInfo p ON p.PartyName = s.PartyName "
                           "WHERE p.PartyName IS NULL").toInt(), 0);
        // The demo clerk may change his own password but not make or change users.
        const QStringList denied = UserRights(db).denied("CLERK");
        QVERIFY(denied.contains("mnuUNewUser") && denied.contains("mnuUUpdateUser"));
        QVERIFY(!denied.contains("mnuUChangePassword"));
        // A second fill is refused rather than doubling the book.
        QVERIFY_THROWS_EXCEPTION(DbError, DemoData(t.db()).fill(1));
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM tblPartyBalance").toInt(), 2000);
    }
};

QTEST_GUILESS_MAIN(TestDemoData)
#include "tst_demodata.moc"
