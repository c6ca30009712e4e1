// The rules of user accounts and rights on both backends: duplicates, who may change which password,
// and the stored list of denied menu items.

#include "support/TestDatabase.h"
#include "users/UserAccounts.h"
#include "users/UserRights.h"
#include "users/UserStore.h"

#include <QTest>

using Outcome = UserAccounts::Outcome;
Q_DECLARE_METATYPE(Outcome)

class tst_UserAccounts : public QObject
{
    Q_OBJECT

    static void addUsers(Database &db)
    {
        UserStore users(db);
        users.addUser(QStringLiteral("ADMIN"), QStringLiteral("admin-pw"), QStringLiteral("ADMINISTRATOR"));
        users.addUser(QStringLiteral("CLERK"), QStringLiteral("clerk-pw"), QStringLiteral("COMMON USER"));
    }

private slots:
    void createUser_data() { TestDatabase::addBackendRows(); }
    void createUser()
    {
        QFETCH(QString, backend);
        TestDatabase t(backend);
        addUsers(t.db());
        UserAccounts accounts(t.db());
        const QString admin = QStringLiteral("ADMIN");
        QCOMPARE(accounts.createUser(admin, QStringLiteral("  "), QStringLiteral("x"), {}), Outcome::NameMissing);
        QCOMPARE(accounts.createUser(admin, QStringLiteral("NEW"), QString(), {}), Outcome::PasswordMissing);
        QCOMPARE(accounts.createUser(admin, QStringLiteral(" CLERK "), QStringLiteral("x"), {}), Outcome::DuplicateName);
        // The name is compared exactly: a stored name in other letter case does not block it.
        UserStore(t.db()).addUser(QStringLiteral("mary"), QStringLiteral("x"), QStringLiteral("COMMON USER"));
        QCOMPARE(accounts.createUser(admin, QStringLiteral("MARY"), QStringLiteral("o'neil'; drop table tblLogon; --"),
                                     QStringLiteral("COMMON USER")),
                 Outcome::Done);
        // No option chosen stores an empty type; such a user can still log on.
        QCOMPARE(accounts.createUser(admin, QStringLiteral("NOBODY"), QStringLiteral("pw"), QString()), Outcome::Done);
        UserStore users(t.db());
        QCOMPARE(users.logOn(QStringLiteral("MARY"), QStringLiteral("o'neil'; drop table tblLogon; --")), QStringLiteral("COMMON USER"));
        QCOMPARE(users.logOn(QStringLiteral("NOBODY"), QStringLiteral("pw")), QString());
        QCOMPARE(users.userNames(), (QStringList{"ADMIN", "CLERK", "MARY", "NOBODY", "mary"}));
    }

    void changePassword_data()
    {
        QTest::addColumn<QString>("backend");
        QTest::addColumn<QString>("currentUser");
        QTest::addColumn<QString>("currentType");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("oldPassword");
        QTest::addColumn<QString>("confirm");
        QTest::addColumn<Outcome>("outcome");
        for (const QString &b : TestDatabase::backends()) {
            const auto row = [&b](const char *what) -> QTestData & { return QTest::newRow(qPrintable(b + QStringLiteral(": ") + QLatin1String(what))) << b; };
            row("administrator, anyone's, no old") << "ADMIN" << "ADMINISTRATOR" << "CLERK" << "" << "new-pw" << Outcome::Done;
            row("administrator, unknown name") << "ADMIN" << "ADMINISTRATOR" << "GHOST" << "" << "new-pw" << Outcome::WrongUser;
            row("mismatch comes first") << "ADMIN" << "ADMINISTRATOR" << "GHOST" << "" << "other" << Outcome::PasswordsDiffer;
            row("common user, own, right old") << "CLERK" << "COMMON USER" << " CLERK" << "clerk-pw" << "new-pw" << Outcome::Done;
            row("common user, another's") << "CLERK" << "COMMON USER" << "ADMIN" << "admin-pw" << "new-pw" << Outcome::WrongUser;
            row("common user, wrong old") << "CLERK" << "COMMON USER" << "CLERK" << "Clerk-pw" << "new-pw" << Outcome::WrongOldPassword;
            row("neither type") << "NOBODY" << "" << "CLERK" << "" << "new-pw" << Outcome::NotAllowed;
            row("name missing") << "ADMIN" << "ADMINISTRATOR" << " " << "" << "new-pw" << Outcome::NameMissing;
        }
    }
    void changePassword()
    {
        QFETCH(QString, backend);
        QFETCH(QString, currentUser);
        QFETCH(QString, currentType);
        QFETCH(QString, name);
        QFETCH(QString, oldPassword);
        QFETCH(QString, confirm);
        QFETCH(Outcome, outcome);
        TestDatabase t(backend);
        addUsers(t.db());
        QCOMPARE(UserAccounts(t.db()).changePassword(currentUser, currentType, name, oldPassword, QStringLiteral("new-pw"), confirm),
                 outcome);
        UserStore users(t.db());
        // Only a done change replaces the password.
        QCOMPARE(users.checkPassword(QStringLiteral("CLERK"), QStringLiteral("new-pw")), outcome == Outcome::Done);
        QCOMPARE(users.checkPassword(QStringLiteral("CLERK"), QStringLiteral("clerk-pw")), outcome != Outcome::Done);
        QVERIFY(users.checkPassword(QStringLiteral("ADMIN"), QStringLiteral("admin-pw")));
    }

    void updateUserType_data() { TestDatabase::addBackendRows(); }
    void updateUserType()
    {
        QFETCH(QString, backend);
        TestDatabase t(backend);
        addUsers(t.db());
        UserAccounts accounts(t.db());
        const QString admin = QStringLiteral("ADMIN");
        QCOMPARE(accounts.updateUserType(admin, QStringLiteral("GHOST"), QStringLiteral("ADMINISTRATOR")), Outcome::UnknownUser);
        QCOMPARE(accounts.updateUserType(admin, QStringLiteral(" CLERK "), QStringLiteral("ADMINISTRATOR")), Outcome::Done);
        QCOMPARE(UserStore(t.db()).logOn(QStringLiteral("CLERK"), QStringLiteral("clerk-pw")), QStringLiteral("ADMINISTRATOR"));
    }

    // Only an administrator makes an administrator or changes a user's type, and whether the acting user
    // is one is read from the database at the time of the change, not from the log-on.
    void onlyAnAdministratorGrantsAdministration_data()
    {
        QTest::addColumn<QString>("backend");
        QTest::addColumn<QString>("actor");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("newType");
        QTest::addColumn<Outcome>("outcome");
        for (const QString &b : TestDatabase::backends()) {
            const auto row = [&b](const char *what) -> QTestData & { return QTest::newRow(qPrintable(b + QStringLiteral(": ") + QLatin1String(what))) << b; };
            row("common user creates an administrator") << "CLERK" << "create" << "ADMINISTRATOR" << Outcome::AdministratorsOnly;
            row("common user creates a common user") << "CLERK" << "create" << "COMMON USER" << Outcome::Done;
            row("administrator creates an administrator") << "ADMIN" << "create" << "ADMINISTRATOR" << Outcome::Done;
            row("demoted meanwhile creates an administrator") << "DEMOTED" << "create" << "ADMINISTRATOR" << Outcome::AdministratorsOnly;
            row("common user changes a type") << "CLERK" << "update" << "COMMON USER" << Outcome::TypeChangeRefused;
            row("common user makes himself administrator") << "CLERK" << "update-self" << "ADMINISTRATOR" << Outcome::TypeChangeRefused;
            row("demoted meanwhile changes a type") << "DEMOTED" << "update" << "ADMINISTRATOR" << Outcome::TypeChangeRefused;
            row("administrator changes a type") << "ADMIN" << "update" << "ADMINISTRATOR" << Outcome::Done;
        }
    }
    void onlyAnAdministratorGrantsAdministration()
    {
        QFETCH(QString, backend);
        QFETCH(QString, actor);
        QFETCH(QString, action);
        QFETCH(QString, newType);
        QFETCH(Outcome, outcome);
        TestDatabase t(backend);
        // No one logs on here: the users' passwords need no hashing.
        t.db().exec(QStringLiteral("INSERT INTO tblLogon (UserName, Password, UserType) VALUES ('ADMIN', '-', 'ADMINISTRATOR'), "
                                   "('CLERK', '-', 'COMMON USER'), ('DEMOTED', '-', 'ADMINISTRATOR'), ('TARGET', '-', 'COMMON USER')"));
        UserStore users(t.db());
        // Logged on as an administrator, then made a common user on another workstation.
        t.openAnother()->exec(QStringLiteral("UPDATE tblLogon SET UserType = 'COMMON USER' WHERE UserName = 'DEMOTED'"));

        UserAccounts accounts(t.db());
        const QString target = action == QLatin1String("update-self") ? actor : QStringLiteral("TARGET");
        const QString before = t.db().scalar(QStringLiteral("SELECT UserType FROM tblLogon WHERE UserName = ?"), {target}).toString();
        const Outcome got = action == QLatin1String("create")
            ? accounts.createUser(actor, QStringLiteral("NEWCOMER"), QStringLiteral("pw"), newType)
            : accounts.updateUserType(actor, target, newType);
        QCOMPARE(got, outcome);
        if (outcome != Outcome::Done)
            QVERIFY(!UserAccounts::refusalText(outcome).isEmpty());
        if (action == QLatin1String("create"))
            QCOMPARE(users.exists(QStringLiteral("NEWCOMER")), outcome == Outcome::Done);
        else
            QCOMPARE(t.db().scalar(QStringLiteral("SELECT UserType FROM tblLogon WHERE UserName = ?"), {target}).toString(),
                     outcome == Outcome::Done ? newType : before);
    }

    void plainTextPasswordIsAcceptedOnceAndRehashed_data() { TestDatabase::addBackendRows(); }
    void plainTextPasswordIsAcceptedOnceAndRehashed()
    {
        QFETCH(QString, backend);
        TestDatabase t(backend);
        t.db().exec(QStringLiteral("INSERT INTO tblLogon (UserName, Password, UserType) VALUES ('OLD', 'it''s-me', 'COMMON USER')"));
        UserStore users(t.db());
        QCOMPARE(users.logOn(QStringLiteral("OLD"), QStringLiteral("IT'S-ME")), std::nullopt);
        QCOMPARE(users.logOn(QStringLiteral("OLD"), QStringLiteral("it's-me")), QStringLiteral("COMMON USER"));
        const QString stored = t.db().scalar(QStringLiteral("SELECT Password FROM tblLogon WHERE UserName = 'OLD'")).toString();
        QVERIFY(stored != QLatin1String("it's-me"));
        QCOMPARE(users.logOn(QStringLiteral("OLD"), QStringLiteral("it's-me")), QStringLiteral("COMMON USER"));
    }

    void rightsAreStoredAsOneListInControlOrder_data() { TestDatabase::addBackendRows(); }
    void rightsAreStoredAsOneListInControlOrder()
    {
        QFETCH(QString, backend);
        TestDatabase t(backend);
        UserRights rights(t.db());
        QVERIFY(rights.denied(QStringLiteral("CLERK")).isEmpty());
        rights.save(QStringLiteral("CLERK"), {QStringLiteral("mnuUNewUser"), QStringLiteral("mnuUBackUp")});
        rights.save(QStringLiteral("CLERK"), {QStringLiteral("mnuUNewUser"), QStringLiteral("mnuUBackUp")});
        QSqlQuery rows = t.db().exec(QStringLiteral("SELECT USERNAME, Menu FROM tblUserRights"));
        QVERIFY(rows.next());
        QCOMPARE(rows.value(0).toString(), QStringLiteral("CLERK"));
        QCOMPARE(rows.value(1).toString(), QStringLiteral("mnuUBackUp,mnuUNewUser"));
        QVERIFY(!rows.next());
        QCOMPARE(rights.denied(QStringLiteral("CLERK")), (QStringList{"mnuUBackUp", "mnuUNewUser"}));
        // Every box ticked: an empty list, which denies nothing.
        rights.save(QStringLiteral("CLERK"), {});
        QCOMPARE(t.db().scalar(QStringLiteral("SELECT Menu FROM tblUserRights WHERE USERNAME = 'CLERK'")).toString(), QString());
        QVERIFY(rights.denied(QStringLiteral("CLERK")).isEmpty());
    }
};

QTEST_GUILESS_MAIN(tst_UserAccounts)
#include "tst_useraccounts.moc"
