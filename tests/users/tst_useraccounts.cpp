// The rules of user accounts and rights on both backends: duplicates, who may change which password,
// and the stored list of denied menu items.

#include "support/TestDatabase.h"
#include "users/UserAccounts.h"
#include "users/UserRights.h"
#include "users/UserStore.h"

#include <QTest>

namespace {
// One refusal text shared by the change-password rejections about name or old password; the rows
// tell them apart only by the field that gets focus.
const QString Wrong = QStringLiteral("User name or old password is incorrect");
} // namespace

// No window here: the tests call UserAccounts, UserStore and UserRights directly, once per backend
// from TestDatabase.
class tst_UserAccounts : public QObject
{
    Q_OBJECT

    static void addUsers(Database &db)
    {
        // Added through UserStore so the passwords are stored in the form logOn and checkPassword
        // expect; tests that insert raw rows skip this helper.
        UserStore users(db);
        users.addUser(QStringLiteral("ADMIN"), QStringLiteral("admin-pw"), QStringLiteral("ADMINISTRATOR"));
        users.addUser(QStringLiteral("CLERK"), QStringLiteral("clerk-pw"), QStringLiteral("COMMON USER"));
    }

private slots:
    // addBackendRows supplies the single backend column the test fetches.
    void createUser_data() { TestDatabase::addBackendRows(); }
    void createUser()
    {
        QFETCH(QString, backend);
        TestDatabase t(backend);
        addUsers(t.db());
        UserAccounts accounts(t.db());
        const QString admin = QStringLiteral("ADMIN");
        // The checks come in order blank name, empty password, duplicate; a name of only spaces
        // counts as missing, and each refusal names the box that should get focus.
        QCOMPARE(accounts.createUser(admin, QStringLiteral("  "), QStringLiteral("x"), {}),
                 Verdict::refused(QStringLiteral("User name is missing"), QStringLiteral("txtNewUser")));
        QCOMPARE(accounts.createUser(admin, QStringLiteral("NEW"), QString(), {}),
                 Verdict::refused(QStringLiteral("Password is missing"), QStringLiteral("txtPassword")));
        // " CLERK " is trimmed before the duplicate lookup and so collides with the stored CLERK.
        QCOMPARE(accounts.createUser(admin, QStringLiteral(" CLERK "), QStringLiteral("x"), {}),
                 Verdict::refused(QStringLiteral("User name already exist, Duplication is not allowed"), QStringLiteral("txtNewUser")));
        // The name is compared exactly: a stored name in other letter case does not block it.
        UserStore(t.db()).addUser(QStringLiteral("mary"), QStringLiteral("x"), QStringLiteral("COMMON USER"));
        // Passes although "mary" exists; the password holds quotes and a semicolon and must come
        // back unchanged at logOn below.
        QCOMPARE(accounts.createUser(admin, QStringLiteral("MARY"), QStringLiteral("o'neil'; drop table tblLogon; --"),
                                     QStringLiteral("COMMON USER")),
                 Verdict::passed());
        // No option chosen stores an empty type; such a user can still log on.
        QCOMPARE(accounts.createUser(admin, QStringLiteral("NOBODY"), QStringLiteral("pw"), QString()), Verdict::passed());
        UserStore users(t.db());
        // A successful logOn returns the stored user type.
        QCOMPARE(users.logOn(QStringLiteral("MARY"), QStringLiteral("o'neil'; drop table tblLogon; --")), QStringLiteral("COMMON USER"));
        // NOBODY has an empty stored type, so logOn yields an empty string rather than nullopt,
        // which is what lets such a user log on.
        QCOMPARE(users.logOn(QStringLiteral("NOBODY"), QStringLiteral("pw")), QString());
        // Both MARY and mary are stored side by side, and the expected list puts the small-letter
        // name last.
        QCOMPARE(users.userNames(), (QStringList{"ADMIN", "CLERK", "MARY", "NOBODY", "mary"}));
    }

    // Every row asks to set a password to "new-pw"; confirm is the second typing, so "other"
    // produces a mismatch.
    void changePassword_data()
    {
        QTest::addColumn<QString>("backend");
        QTest::addColumn<QString>("currentUser");
        QTest::addColumn<QString>("currentType");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("oldPassword");
        QTest::addColumn<QString>("confirm");
        QTest::addColumn<bool>("done");
        QTest::addColumn<QString>("message"); // of a refusal; empty for none
        QTest::addColumn<QString>("field");
        for (const QString &b : TestDatabase::backends()) {
            const auto row = [&b](const char *what) -> QTestData & { return QTest::newRow(qPrintable(b + QStringLiteral(": ") + QLatin1String(what))) << b; };
            // An administrator changes anyone's password without giving the old one.
            row("administrator, anyone's, no old") << "ADMIN" << "ADMINISTRATOR" << "CLERK" << "" << "new-pw" << true << "" << "";
            row("administrator, unknown name") << "ADMIN" << "ADMINISTRATOR" << "GHOST" << "" << "new-pw" << false << Wrong << "txtUserName";
            // With both an unknown name and a mismatched confirmation, only the mismatch is
            // reported, so the confirmation is checked before the name.
            row("mismatch comes first") << "ADMIN" << "ADMINISTRATOR" << "GHOST" << "" << "other" << false
                                        << "The password you type do not match" << "txtNewPassword";
            // " CLERK" is trimmed and then matches the acting user.
            row("common user, own, right old") << "CLERK" << "COMMON USER" << " CLERK" << "clerk-pw" << "new-pw" << true << "" << "";
            row("common user, another's") << "CLERK" << "COMMON USER" << "ADMIN" << "admin-pw" << "new-pw" << false << Wrong << "txtUserName";
            // "Clerk-pw" fails against "clerk-pw", and the refusal points at txtOldPassword
            // instead of the name box.
            row("common user, wrong old") << "CLERK" << "COMMON USER" << "CLERK" << "Clerk-pw" << "new-pw" << false << Wrong
                                          << "txtOldPassword";
            // A type that is neither administrator nor common user is refused with an empty
            // message and no field, and nothing changes.
            row("neither type: nothing happens") << "NOBODY" << "" << "CLERK" << "" << "new-pw" << false << "" << "";
            row("name missing") << "ADMIN" << "ADMINISTRATOR" << " " << "" << "new-pw" << false << "User name is missing" << "txtUserName";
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
        QFETCH(bool, done);
        QFETCH(QString, message);
        QFETCH(QString, field);
        TestDatabase t(backend);
        addUsers(t.db());
        // Only the confirmation varies between rows; the new password is always "new-pw".
        const Verdict v = UserAccounts(t.db()).changePassword(currentUser, currentType, name, oldPassword, QStringLiteral("new-pw"), confirm);
        QCOMPARE(v, done ? Verdict::passed() : Verdict::refused(message, field));
        UserStore users(t.db());
        // Only a done change replaces the password.
        QCOMPARE(users.checkPassword(QStringLiteral("CLERK"), QStringLiteral("new-pw")), done);
        // After a done change the old password no longer works, and otherwise it still does.
        QCOMPARE(users.checkPassword(QStringLiteral("CLERK"), QStringLiteral("clerk-pw")), !done);
        // ADMIN's password survives every row, including the common user's attempt on it.
        QVERIFY(users.checkPassword(QStringLiteral("ADMIN"), QStringLiteral("admin-pw")));
    }

    void updateUserType_data() { TestDatabase::addBackendRows(); }
    void updateUserType()
    {
        QFETCH(QString, backend);
        TestDatabase t(backend);
        addUsers(t.db());
        UserAccounts accounts(t.db());
        // An unknown target is refused with the log-on message and focus on txtNewUser.
        QCOMPARE(accounts.updateUserType(QStringLiteral("ADMIN"), QStringLiteral("GHOST"), QStringLiteral("ADMINISTRATOR")),
                 Verdict::refused(QStringLiteral("Invalid user name or password"), QStringLiteral("txtNewUser")));
        // The target name is trimmed before the lookup.
        QCOMPARE(accounts.updateUserType(QStringLiteral("ADMIN"), QStringLiteral(" CLERK "), QStringLiteral("ADMINISTRATOR")), Verdict::passed());
        // The new type is what logOn returns afterwards.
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
        QTest::addColumn<QString>("refusal"); // empty: done
        // Taken from UserAccounts so the rows compare exact texts without repeating them.
        const QString createRefused = UserAccounts::AdministratorsOnly;
        const QString changeRefused = UserAccounts::TypeChangeRefused;
        for (const QString &b : TestDatabase::backends()) {
            const auto row = [&b](const char *what) -> QTestData & { return QTest::newRow(qPrintable(b + QStringLiteral(": ") + QLatin1String(what))) << b; };
            row("common user creates an administrator") << "CLERK" << "create" << "ADMINISTRATOR" << createRefused;
            row("common user creates a common user") << "CLERK" << "create" << "COMMON USER" << "";
            row("administrator creates an administrator") << "ADMIN" << "create" << "ADMINISTRATOR" << "";
            // DEMOTED is an administrator when inserted but demoted before the call, so a refusal
            // proves the type is read at call time.
            row("demoted meanwhile creates an administrator") << "DEMOTED" << "create" << "ADMINISTRATOR" << createRefused;
            row("common user changes a type") << "CLERK" << "update" << "COMMON USER" << changeRefused;
            // update-self aims the change at the actor itself instead of TARGET.
            row("common user makes himself administrator") << "CLERK" << "update-self" << "ADMINISTRATOR" << changeRefused;
            row("demoted meanwhile changes a type") << "DEMOTED" << "update" << "ADMINISTRATOR" << changeRefused;
            row("administrator changes a type") << "ADMIN" << "update" << "ADMINISTRATOR" << "";
        }
    }
    void onlyAnAdministratorGrantsAdministration()
    {
        QFETCH(QString, backend);
        QFETCH(QString, actor);
        QFETCH(QString, action);
        QFETCH(QString, newType);
        QFETCH(QString, refusal);
        TestDatabase t(backend);
        // No one logs on here: the users' passwords need no hashing.
        t.db().exec(QStringLiteral("INSERT INTO tblLogon (UserName, Password, UserType) VALUES ('ADMIN', '-', 'ADMINISTRATOR'), "
                                   "('CLERK', '-', 'COMMON USER'), ('DEMOTED', '-', 'ADMINISTRATOR'), ('TARGET', '-', 'COMMON USER')"));
        // Logged on as an administrator, then made a common user on another workstation.
        t.openAnother()->exec(QStringLiteral("UPDATE tblLogon SET UserType = 'COMMON USER' WHERE UserName = 'DEMOTED'"));

        UserAccounts accounts(t.db());
        const QString target = action == QLatin1String("update-self") ? actor : QStringLiteral("TARGET");
        // Read before the call so a refused update can be shown to leave the type as it was.
        const QString before = t.db().scalar(QStringLiteral("SELECT UserType FROM tblLogon WHERE UserName = ?"), {target}).toString();
        const Verdict got = action == QLatin1String("create")
            ? accounts.createUser(actor, QStringLiteral("NEWCOMER"), QStringLiteral("pw"), newType)
            : accounts.updateUserType(actor, target, newType);
        // A done action carries an empty message, so comparing message against refusal covers both
        // outcomes.
        QCOMPARE(got.ok, refusal.isEmpty());
        QCOMPARE(got.message, refusal);
        if (action == QLatin1String("create"))
            QCOMPARE(UserStore(t.db()).exists(QStringLiteral("NEWCOMER")), refusal.isEmpty());
        else
            QCOMPARE(t.db().scalar(QStringLiteral("SELECT UserType FROM tblLogon WHERE UserName = ?"), {target}).toString(),
                     refusal.isEmpty() ? newType : before);
    }

    // The identification prompt: updating users needs an administrator and trims the name; the closing-date
    // items take any user with the name as typed.
    void identify_data()
    {
        QTest::addColumn<QString>("backend");
        QTest::addColumn<bool>("updatingUsers");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("passes");
        for (const QString &b : TestDatabase::backends()) {
            const auto row = [&b](const char *what) -> QTestData & { return QTest::newRow(qPrintable(b + QStringLiteral(": ") + QLatin1String(what))) << b; };
            // For updating users the blanks around "  ADMIN " are trimmed before lookup.
            row("update: administrator, blanks trimmed") << true << "  ADMIN " << "admin-pw" << true;
            row("update: common user refused") << true << "CLERK" << "clerk-pw" << false;
            row("update: wrong password") << true << "ADMIN" << "Admin-pw" << false;
            row("closing: common user accepted") << false << "CLERK" << "clerk-pw" << true;
            // For closing-date items the name is used as typed, so the leading blank makes the
            // lookup fail.
            row("closing: name not trimmed") << false << " CLERK" << "clerk-pw" << false;
        }
    }
    void identify()
    {
        QFETCH(QString, backend);
        QFETCH(bool, updatingUsers);
        QFETCH(QString, name);
        QFETCH(QString, password);
        QFETCH(bool, passes);
        TestDatabase t(backend);
        addUsers(t.db());
        // Every refusal carries the same message and points at txtUserName, whichever check
        // failed.
        QCOMPARE(UserAccounts(t.db()).identify(name, password, updatingUsers),
                 passes ? Verdict::passed() : Verdict::refused(QStringLiteral("Invalid user name or password"), QStringLiteral("txtUserName")));
    }

    void plainTextPasswordIsAcceptedOnceAndRehashed_data() { TestDatabase::addBackendRows(); }
    void plainTextPasswordIsAcceptedOnceAndRehashed()
    {
        QFETCH(QString, backend);
        TestDatabase t(backend);
        // The doubled quote is SQL escaping, so the stored plain-text password is it's-me.
        t.db().exec(QStringLiteral("INSERT INTO tblLogon (UserName, Password, UserType) VALUES ('OLD', 'it''s-me', 'COMMON USER')"));
        UserStore users(t.db());
        // The plain-text comparison is case sensitive, and a failure is nullopt rather than an
        // empty type.
        QCOMPARE(users.logOn(QStringLiteral("OLD"), QStringLiteral("IT'S-ME")), std::nullopt);
        QCOMPARE(users.logOn(QStringLiteral("OLD"), QStringLiteral("it's-me")), QStringLiteral("COMMON USER"));
        const QString stored = t.db().scalar(QStringLiteral("SELECT Password FROM tblLogon WHERE UserName = 'OLD'")).toString();
        // The first good log-on replaces the plain text stored in the row.
        QVERIFY(stored != QLatin1String("it's-me"));
        // The same password still works against the replaced stored form.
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
        // The second save must rewrite the one row for CLERK, not add another, which the single
        // next() below checks.
        rights.save(QStringLiteral("CLERK"), {QStringLiteral("mnuUNewUser"), QStringLiteral("mnuUBackUp")});
        QSqlQuery rows = t.db().exec(QStringLiteral("SELECT USERNAME, Menu FROM tblUserRights"));
        QVERIFY(rows.next());
        QCOMPARE(rows.value(0).toString(), QStringLiteral("CLERK"));
        // Stored as one comma-joined string in a fixed order, not the order passed: mnuUNewUser,
        // mnuUBackUp becomes "mnuUBackUp,mnuUNewUser".
        QCOMPARE(rows.value(1).toString(), QStringLiteral("mnuUBackUp,mnuUNewUser"));
        QVERIFY(!rows.next());
        QCOMPARE(rights.denied(QStringLiteral("CLERK")), (QStringList{"mnuUBackUp", "mnuUNewUser"}));
        // Every box ticked: an empty list, which denies nothing.
        rights.save(QStringLiteral("CLERK"), {});
        // An empty list stores an empty Menu text.
        QCOMPARE(t.db().scalar(QStringLiteral("SELECT Menu FROM tblUserRights WHERE USERNAME = 'CLERK'")).toString(), QString());
        QVERIFY(rights.denied(QStringLiteral("CLERK")).isEmpty());
    }
};

// No widgets are created, so no GUI application is needed.
QTEST_GUILESS_MAIN(tst_UserAccounts)
#include "tst_useraccounts.moc"
