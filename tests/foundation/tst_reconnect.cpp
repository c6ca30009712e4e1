// A lost connection is said to be lost, and the program offers to connect again: the same Database
// object works afterwards, with its private scratch table back, and nothing of the failed action stays.
#include "foundation/Database.h"
#include "support/RecordingMessages.h"
#include "support/TestDatabase.h"

#include <QTest>

class TestReconnect : public QObject
{
    Q_OBJECT
private slots:
    void lostConnectionIsOfferedAgain()
    {
        if (!TestDatabase::backends().contains("postgres"))
            QSKIP("needs the PostgreSQL test server: only a server connection can be lost");
        TestDatabase t("postgres");
        auto workstation = t.openAnother();
        Database &db = *workstation;
        Messages::setReconnect([&] { db.reconnect(); });
        RecordingMessages rec;

        const QVariant pid = db.scalar("SELECT pg_backend_pid()");
        db.exec("INSERT INTO tblPartyBalanceEmpty (SrNo, VoucherType, VoucherNo, VDate, PartyCode, PartyName, PartyDR, "
                "PartyCR, PartyBalance, PartyDesc, DBCR) VALUES (1, 'CR', 1, '2026-01-01', '12-10-001', 'A', 0, 100, -100, '', 'INSERT')");
        // The server ends the session, as a restart or a broken network would.
        t.db().scalar("SELECT pg_terminate_backend(?)", {pid});

        rec.answers = {true};
        const bool ok = Messages::instance().guard(nullptr, "Saving the account", [&] {
            db.transact([&] { db.exec("INSERT INTO tblPartyInfo (PartyCode, PartyName) VALUES ('12-10-001', 'A')"); });
        });
        QVERIFY(!ok);
        QCOMPARE(rec.entries.size(), 2);
        QCOMPARE(rec.entries[0].kind, Messages::Kind::Question);
        QVERIFY2(rec.entries[0].text.startsWith("Saving the account failed: the connection to the database was lost."),
                 qPrintable(rec.entries[0].text));
        QCOMPARE(rec.entries[1].kind, Messages::Kind::Information);

        // The same object works again; the failed action left nothing; the scratch table is back, empty.
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM tblPartyInfo").toInt(), 0);
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM tblPartyBalanceEmpty").toInt(), 0);
        QVERIFY(db.scalar("SELECT pg_backend_pid()") != pid);
        db.transact([&] { db.exec("INSERT INTO tblPartyInfo (PartyCode, PartyName) VALUES ('12-10-001', 'A')"); });
        QCOMPARE(t.db().scalar("SELECT COUNT(*) FROM tblPartyInfo").toInt(), 1);
        Messages::setReconnect({});
    }

    // Whatever the driver says, or does not say, about a connection the server has ended, every kind of
    // statement tells that the connection is lost: the connection's own state is read.
    void lostConnectionIsRecognisedWithoutText()
    {
        if (!TestDatabase::backends().contains("postgres"))
            QSKIP("needs the PostgreSQL test server: only a server connection can be lost");
        TestDatabase t("postgres");
        auto workstation = t.openAnother();
        Database &db = *workstation;
        t.db().scalar("SELECT pg_terminate_backend(?)", {db.scalar("SELECT pg_backend_pid()")});
        const QList<std::function<void()>> statements{
            [&] { db.exec("SELECT COUNT(*) FROM tblPartyInfo"); },
            [&] { db.exec("INSERT INTO tblPartyInfo (PartyCode, PartyName) VALUES ('12-10-001', 'A')"); },
            [&] { db.transact([&] { db.exec("DELETE FROM tblPartyInfo"); }); },
            [&] { db.execUtility("SET search_path TO public"); },
        };
        for (const auto &statement : statements) {
            try {
                statement();
                QFAIL("a statement ran on an ended connection");
            } catch (const DbError &e) {
                QVERIFY2(e.isConnectionLost(), qPrintable(e.message() + " / SQLSTATE " + e.sqlState()));
            }
        }
        // The flag, not the text, carries it.
        DbError silent(QStringLiteral("Saving"));
        QVERIFY(!silent.isConnectionLost());
        silent.markConnectionLost();
        QVERIFY(silent.isConnectionLost());
    }

    void otherErrorsAreReportedPlainly_data() { TestDatabase::addBackendRows(); }
    void otherErrorsAreReportedPlainly()
    {
        QFETCH(QString, backend);
        TestDatabase t(backend);
        bool asked = false;
        Messages::setReconnect([&] { asked = true; });
        RecordingMessages rec;
        Messages::instance().guard(nullptr, "Saving the account", [&] {
            t.db().exec("INSERT INTO tblPartyInfo (PartyCode, PartyName) VALUES ('12-10-001', 'A')");
            t.db().exec("INSERT INTO tblPartyInfo (PartyCode, PartyName) VALUES ('12-10-001', 'B')");
        });
        QVERIFY(!asked);
        QCOMPARE(rec.entries.size(), 1);
        QCOMPARE(rec.entries[0].kind, Messages::Kind::Critical);
        QVERIFY(rec.entries[0].text.startsWith("Saving the account failed."));
        Messages::setReconnect({});
    }
};

QTEST_MAIN(TestReconnect)
#include "tst_reconnect.moc"
