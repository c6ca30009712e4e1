/*
 * Checks CareOfList against every backend in TestDatabase::backends. It covers the order in which
 * check reports problems, how save trims and stores names, name search shown through
 * CareOfGridModel, and one name saved from two connections at once. Each test opens its own
 * TestDatabase, so rows never carry over between tests. save is expected to report the same
 * Verdict as check, so a refused save leaves the table count unchanged.
 */
#include "TransportFixture.h"
#include "foundation/Transaction.h"
#include "support/TestDatabase.h"
#include "transport/CareOfGridModel.h"
#include "transport/CareOfList.h"

#include <QTest>

#include <chrono>
#include <thread>

namespace {

// Refusal text for a name that is already stored. Several cases compare against it, so it must
// match CareOfList's message character for character.
const QString Exists = QStringLiteral("User already created, please choose another one");

} // namespace

class TestCareOfList : public QObject
{
    Q_OBJECT
private slots:
    // Every case runs once per backend, tagged "backend:case" so a failure names its backend. The
    // seeded person is SHEIKH ABDUL QADIR, so the first two rows show that a trailing blank does
    // not hide an existing name. They also show that the name is judged before the designation. An
    // empty message and field mean the check passes.
    void checksInOrder_data()
    {
        QTest::addColumn<QString>("backend");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("designation");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("field");
        for (const QString &b : TestDatabase::backends()) {
            // Returns a pointer to the new row so that each case reads as *row(tag) << values.
            auto row = [&](const char *tag) { return &QTest::newRow(qPrintable(b + u':' + QLatin1String(tag))); };
            *row("existing name first") << b << "SHEIKH ABDUL QADIR" << "" << Exists << "txtName";
            *row("existing name with a trailing blank") << b << "SHEIKH ABDUL QADIR " << "MUALLIM" << Exists << "txtName";
            *row("blanks only") << b << "   " << "" << "Name is missing, please enter name" << "txtName";
            *row("then the designation") << b << "MR O'BRIEN" << "  " << "Designation is missing, please enter designation" << "txtDesignation";
            *row("a new person") << b << " MR O'BRIEN " << "GROUP LEADER" << "" << "";
        }
    }
    void checksInOrder()
    {
        QFETCH(QString, backend);
        QFETCH(QString, name);
        QFETCH(QString, designation);
        QFETCH(QString, message);
        QFETCH(QString, field);
        TestDatabase t(backend);
        CareOfList list(t.db());
        // Seeds the one existing person. QVERIFY relies on a Verdict testing true when the save
        // succeeded.
        QVERIFY(list.save(QStringLiteral("SHEIKH ABDUL QADIR"), QStringLiteral("MUALLIM"), QStringLiteral("ADMIN")));
        const Verdict v = list.check(name, designation);
        QCOMPARE(v.message, message);
        QCOMPARE(v.field, field);
        // When check failed, save must refuse with the same message and add nothing. When it
        // passed, the success message appears and the count goes from 1 to 2.
        const Verdict saved = list.save(name, designation, QStringLiteral("CLERK"));
        QCOMPARE(saved.message, v.ok ? QStringLiteral("Care of person has created successfully") : message);
        QCOMPARE(countOf(t.db(), QStringLiteral("SELECT COUNT(*) FROM tblCareOf")), v.ok ? 2 : 1);
        if (v.ok) // stored without the blanks around it, so it is found as existing however typed
            QCOMPARE(list.check(QStringLiteral("MR O'BRIEN"), designation).message, Exists);
    }

    void search_data() { TestDatabase::addBackendRows(); }
    void search()
    {
        QFETCH(QString, backend);
        TestDatabase t(backend);
        CareOfList list(t.db());
        for (const char *name : {"ZAHID HUSSAIN", "HAJI MUHAMMAD IDREES", "MR O'BRIEN"})
            QVERIFY(list.save(QString::fromLatin1(name), QStringLiteral("GROUP LEADER"), QStringLiteral("ADMIN")));
        CareOfGridModel grid;
        // Everybody by name after a save (an empty name), or those whose name contains the text.
        QCOMPARE(gridColumn(grid, list.search(grid.fields(), QString()), CareOfGridModel::Name),
                 (QStringList{"HAJI MUHAMMAD IDREES", "MR O'BRIEN", "ZAHID HUSSAIN"}));
        // Lower-case "id" matches the upper-case IDREES and ZAHID, so the search ignores case. MR
        // O'BRIEN contains no "ID" and drops out.
        QCOMPARE(gridColumn(grid, list.search(grid.fields(), QStringLiteral("id")), CareOfGridModel::Name),
                 (QStringList{"HAJI MUHAMMAD IDREES", "ZAHID HUSSAIN"}));
        // The apostrophe in the search text must reach the query as data. Only MR O'BRIEN matches,
        // read here from the Designation column.
        QCOMPARE(gridColumn(grid, list.search(grid.fields(), QStringLiteral("O'B")), CareOfGridModel::Designation), QStringList{"GROUP LEADER"});
    }

    void sameNameOnTwoWorkstations_data() { TestDatabase::addBackendRows(); }
    void sameNameOnTwoWorkstations()
    {
        // Another workstation adds the same person and commits while this one saves: the name is still
        // refused with the list's own message.
        QFETCH(QString, backend);
        TestDatabase t(backend);
        auto other = t.openAnother();
        // While held is open, the other connection's insert of MR O'BRIEN stays uncommitted.
        Transaction held(*other);
        other->exec(QStringLiteral("INSERT INTO tblCareOf (Name, Designation, UserName) VALUES ('MR O''BRIEN', 'X', 'ADMIN')"));
        Verdict v;
        // The save runs on its own thread with its own Database built from the same parameters,
        // because it may have to wait on the other connection's open transaction.
        std::thread workstation([&] {
            Database mine(t.params());
            v = CareOfList(mine).save(QStringLiteral("MR O'BRIEN"), QStringLiteral("GROUP LEADER"), QStringLiteral("CLERK"));
        });
        // The 400 ms pause lets the save start before the other side commits. Even so, the result
        // must be the Exists refusal with a single stored row.
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        held.commit();
        workstation.join();
        QCOMPARE(v.message, Exists);
        QCOMPARE(countOf(t.db(), QStringLiteral("SELECT COUNT(*) FROM tblCareOf")), 1);
    }
};

QTEST_GUILESS_MAIN(TestCareOfList)
#include "tst_careoflist.moc"
