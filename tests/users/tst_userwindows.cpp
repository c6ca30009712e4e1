// The user window, the rights window and the identification prompt driven by their controls.

#include "support/WindowTestSupport.h"
#include "foundation/Messages.h"
#include "users/frmIdentification.h"
#include "users/frmUser.h"
#include "users/frmUserRights.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>

// Window tests run on sqlite except the rights window, which runs on every backend; each builds
// its own UserSession and a RecordingMessages to capture message boxes.
class tst_UserWindows : public QObject
{
    Q_OBJECT

    static void type(QWidget *window, const char *box, const QString &text) { typeInto(child<QLineEdit>(window, box), text); }

private slots:
    // Logged on as ADMIN, the UserSession default.
    void createsUsersAndRefusesDuplicates()
    {
        UserSession s(QStringLiteral("sqlite"));
        RecordingMessages rec;
        frmUser window(s.session);
        showActive(&window);
        window.setMode(frmUser::Mode::NewUser);
        // The lowercase "clerk" collides with the stored CLERK, so the window compares the name
        // upper-cased.
        type(&window, "txtNewUser", QStringLiteral("clerk"));
        type(&window, "txtPassword", QStringLiteral("x'y"));
        child<QPushButton>(&window, "cmdNewUser")->click();
        QCOMPARE(rec.texts(), QStringList{"User name already exist, Duplication is not allowed"});
        // After the duplicate refusal, focus goes back to the name box.
        QVERIFY(child<QLineEdit>(&window, "txtNewUser")->hasFocus());

        rec.clear();
        // The password box is not retyped, so the check below expects x'y from the first attempt,
        // with the user found as MARY.
        type(&window, "txtNewUser", QStringLiteral("mary1"));
        // Choosing the common-user option gives the type that logOn returns below.
        child<QRadioButton>(&window, "optCommonUser")->setChecked(true);
        child<QPushButton>(&window, "cmdNewUser")->click();
        QCOMPARE(rec.texts(), QStringList{"Congradulation, new user has created"});
        QCOMPARE(rec.entries.first().kind, Messages::Kind::Information);
        QCOMPARE(UserStore(s.t.db()).logOn(QStringLiteral("MARY"), QStringLiteral("x'y")), QStringLiteral("COMMON USER"));
    }

    void changesPasswords_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("oldPassword");
        QTest::addColumn<QString>("confirm");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        // An administrator needs no old password, so the old column is empty.
        QTest::newRow("administrator, without the old") << "ADMIN" << "CLERK" << "" << "n3w" << "Password has changed successfully" << "";
        QTest::newRow("common user, another's") << "CLERK" << "ADMIN" << "clerk" << "n3w" << "User name or old password is incorrect" << "txtUserName";
        QTest::newRow("common user, own") << "CLERK" << "CLERK" << "clerk" << "n3w" << "Password has changed successfully" << "";
        // The mismatch is reported before the unknown name GHOST is looked up.
        QTest::newRow("mismatch first") << "ADMIN" << "GHOST" << "" << "other" << "The password you type do not match" << "txtNewPassword";
    }
    void changesPasswords()
    {
        QFETCH(QString, user);
        QFETCH(QString, name);
        QFETCH(QString, oldPassword);
        QFETCH(QString, confirm);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        UserSession s(QStringLiteral("sqlite"), user);
        RecordingMessages rec;
        frmUser window(s.session);
        showActive(&window);
        window.setMode(frmUser::Mode::ChangePassword);
        QVERIFY(child<QFrame>(&window, "FrameChangePassword")->isVisible());
        QVERIFY(!child<QFrame>(&window, "FrameNewUser")->isVisible());
        // The old-password box is enabled only for a common user, so it is typed into only then.
        QCOMPARE(child<QLineEdit>(&window, "txtOldPassword")->isEnabled(), user == QLatin1String("CLERK"));
        type(&window, "txtUserName", name);
        if (user == QLatin1String("CLERK"))
            type(&window, "txtOldPassword", oldPassword);
        type(&window, "txtNewPassword", QStringLiteral("n3w"));
        type(&window, "txtConfirmPassword", confirm);
        child<QPushButton>(&window, "cmdChangePassword")->click();
        QCOMPARE(rec.texts(), QStringList{message});
        if (!focus.isEmpty())
            QVERIFY(child<QLineEdit>(&window, qPrintable(focus))->hasFocus());
        // An empty focus column marks the rows where the change succeeds.
        const bool changed = focus.isEmpty();
        // For the refused rows the target keeps its old password, and GHOST does not exist at all.
        QCOMPARE(UserStore(s.t.db()).checkPassword(name, QStringLiteral("n3w")), changed);
        // The new and confirm boxes are cleared after a success or a mismatch; other refusals
        // leave them filled.
        if (changed || focus == QLatin1String("txtNewPassword")) {
            QVERIFY(child<QLineEdit>(&window, "txtNewPassword")->text().isEmpty());
            QVERIFY(child<QLineEdit>(&window, "txtConfirmPassword")->text().isEmpty());
        }
    }

    void rightsWindowStoresTheClearedBoxes_data() { TestDatabase::addBackendRows(); }
    void rightsWindowStoresTheClearedBoxes()
    {
        QFETCH(QString, backend);
        UserSession s(backend);
        RecordingMessages rec;
        frmUserRights window(s.session);
        // CLERK has no stored rights yet, so every box starts ticked, meaning nothing is denied.
        window.getRules(QStringLiteral("CLERK"));
        for (QCheckBox *box : window.findChildren<QCheckBox *>())
            QVERIFY2(box->isChecked(), qPrintable(box->objectName()));
        child<QCheckBox>(&window, "mnuUNewUser")->setChecked(false);
        child<QCheckBox>(&window, "mnuUBackUp")->setChecked(false);
        child<QPushButton>(&window, "cmdUpdateUser")->click();
        // The second click must update the same row, which the count of one below checks.
        child<QPushButton>(&window, "cmdUpdateUser")->click();
        QCOMPARE(rec.texts(), (QStringList{"User rights updated", "User rights updated"}));
        QCOMPARE(s.t.db().scalar(QStringLiteral("SELECT COUNT(*) FROM tblUserRights")).toInt(), 1);
        // The cleared boxes are stored as the denied list.
        QCOMPARE(s.t.db().scalar(QStringLiteral("SELECT Menu FROM tblUserRights WHERE USERNAME = 'CLERK'")).toString(),
                 QStringLiteral("mnuUBackUp,mnuUNewUser"));
        // Loaded again for another user, the boxes show that user's rights.
        window.getRules(QStringLiteral("ADMIN"));
        QVERIFY(child<QCheckBox>(&window, "mnuUBackUp")->isChecked());
        window.getRules(QStringLiteral("CLERK"));
        QVERIFY(!child<QCheckBox>(&window, "mnuUBackUp")->isChecked());
        // Boxes that were never cleared stay ticked for CLERK.
        QVERIFY(child<QCheckBox>(&window, "mnuUChangePassword")->isChecked());
    }

    void identificationChecksTheAnswer_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("valid");
        // The modes are stored as int in the test data and cast back when fetched.
        const int update = int(frmIdentification::Mode::UpdateUser);
        const int closing = int(frmIdentification::Mode::ClosingDate);
        QTest::newRow("update user: common user refused") << update << "CLERK" << "clerk" << false;
        QTest::newRow("update user: administrator, blanks trimmed") << update << "  ADMIN" << "Adm'in pw" << true;
        QTest::newRow("update user: wrong password") << update << "ADMIN" << "Adm'in PW" << false;
        QTest::newRow("closing date: common user accepted") << closing << "CLERK" << "clerk" << true;
        QTest::newRow("closing date: name not trimmed") << closing << " CLERK" << "clerk" << false;
    }
    void identificationChecksTheAnswer()
    {
        QFETCH(int, mode);
        QFETCH(QString, name);
        QFETCH(QString, password);
        QFETCH(bool, valid);
        UserSession s(QStringLiteral("sqlite"));
        // The closing date set here is what closingWindowRequested must carry.
        s.t.setClosingDate(QStringLiteral("2025-12-31"));
        RecordingMessages rec;
        // Created on the heap because a valid answer makes the prompt delete itself; the QPointer
        // tracks that without leaving a dangling pointer.
        auto *prompt = new frmIdentification(s.session);
        QPointer<frmIdentification> alive(prompt);
        showActive(prompt);
        prompt->setMode(frmIdentification::Mode(mode));
        QSignalSpy updateUser(prompt, &frmIdentification::updateUserRequested);
        QSignalSpy closing(prompt, &frmIdentification::closingWindowRequested);
        type(prompt, "txtUserName", name);
        type(prompt, "txtPassword", password);
        const char *button = mode == int(frmIdentification::Mode::UpdateUser) ? "cmdUpdateUserOkay" : "cmdClosingOkay";
        // Only the OK button for the current mode is shown, so the visibility check confirms that
        // setMode took effect.
        QVERIFY(child<QPushButton>(prompt, button)->isVisible());
        child<QPushButton>(prompt, button)->click();
        if (!valid) {
            QCOMPARE(rec.texts(), QStringList{"Invalid user name or password"});
            QVERIFY(prompt->isVisible());
            QVERIFY(child<QLineEdit>(prompt, "txtUserName")->text().isEmpty());
            QVERIFY(child<QLineEdit>(prompt, "txtPassword")->text().isEmpty());
            QCOMPARE(updateUser.count() + closing.count(), 0);
            // A refused prompt stays open, so the test deletes it itself.
            delete prompt;
            return;
        }
        QVERIFY(rec.entries.isEmpty());
        if (mode == int(frmIdentification::Mode::UpdateUser)) {
            QCOMPARE(updateUser.count(), 1);
        } else {
            QCOMPARE(closing.count(), 1);
            // The second argument of the signal carries the closing date set above.
            QCOMPARE(closing.first().at(1).toDate(), QDate(2025, 12, 31));
        }
        QTRY_VERIFY(alive.isNull()); // the prompt is unloaded
    }
};

QTEST_MAIN(tst_UserWindows)
#include "tst_userwindows.moc"
