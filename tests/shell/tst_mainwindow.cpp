// The main window: loading and its update stamp, the closing question, the menu and the side panel with
// rights applied, child windows kept and switched between modes, and the whole start from the start-up
// window to the main window.

#include "support/WindowTestSupport.h"
#include "app/MenuWiring.h"
#include "app/Program.h"
#include "foundation/Messages.h"
#include "foundation/frmSplashScreen.h"
#include "shell/SidePanel.h"
#include "shell/frmMDIVelmora.h"
#include "users/ApplyUserRights.h"
#include "users/UserRights.h"
#include "users/frmLogOn.h"
#include "users/frmIdentification.h"
#include "users/frmUser.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>

// Each test builds its own session or test database and its own main window, so no rights, child
// windows or recorded messages carry over from one slot to the next.
class tst_MainWindow : public QObject
{
    Q_OBJECT

    // The names of the menu items that are enabled.
    static QStringList enabledItems(const frmMDIVelmora &main)
    {
        // Takes the object names of actions whose names start with mnu, skipping separators and
        // disabled actions. A name shared by several actions is taken once. The list is sorted so
        // two snapshots can be compared or subtracted in a fixed order.
        QStringList names;
        // findChildren searches all descendants by default, not only direct children.
        for (QAction *a : main.findChildren<QAction *>())
            if (a->objectName().startsWith(QLatin1String("mnu")) && !a->isSeparator() && a->isEnabled() && !names.contains(a->objectName()))
                names << a->objectName();
        names.sort();
        return names;
    }

private slots:
    // There are three cases per backend. The row named current must let load() succeed, while the
    // older stamp and the missing config row must both make it fail.
    void loadingChecksTheUpdateStamp_data()
    {
        QTest::addColumn<QString>("backend");
        QTest::addColumn<QString>("stamp"); // empty: no tblConfig row
        QTest::addColumn<bool>("runs");
        for (const QString &b : TestDatabase::backends()) {
            QTest::newRow(qPrintable(b + QStringLiteral(" current"))) << b << "20201208" << true;
            QTest::newRow(qPrintable(b + QStringLiteral(" older"))) << b << "20201130" << false;
            QTest::newRow(qPrintable(b + QStringLiteral(" no row"))) << b << "" << false;
        }
    }
    void loadingChecksTheUpdateStamp()
    {
        QFETCH(QString, backend);
        QFETCH(QString, stamp);
        QFETCH(bool, runs);
        // UserSession supplies both the test database (s.t) and the session the window reads
        // (s.session).
        UserSession s(backend);
        // With a closing date of 2025-12-31, a load that goes through sets the open date to the
        // next day, 2026-01-01, as checked at the end.
        s.t.setClosingDate(QStringLiteral("2025-12-31"));
        // Deleting the row leaves no stamp to read at all. Otherwise the stamp is written through
        // a bound parameter.
        if (stamp.isEmpty())
            s.t.db().exec(QStringLiteral("DELETE FROM tblConfig"));
        else
            s.t.db().exec(QStringLiteral("UPDATE tblConfig SET UpdateStatus = ?"), {stamp});
        // Created before load() runs, so the refusal message is caught here.
        RecordingMessages rec;
        frmMDIVelmora main(s.session);
        QCOMPARE(main.load(), runs);
        // A refused load gives exactly one Information message, and the session fields are not
        // checked.
        if (!runs) {
            QCOMPARE(rec.texts(), QStringList{"Your software needs some updates, Please update your software."});
            QCOMPARE(rec.entries.first().kind, Messages::Kind::Information);
            return;
        }
        // A load that goes through shows no message. It sets the system date to today and leaves
        // the rounding setting as NO.
        QVERIFY(rec.entries.isEmpty());
        QCOMPARE(s.session.openDate, QDate(2026, 1, 1));
        QCOMPARE(s.session.systemDate, QDate::currentDate());
        QCOMPARE(s.session.rounding.valueInPoints, QStringLiteral("NO"));
    }

    // The queued answer in rec decides the close. false keeps the window shown and emits no
    // programEnded. true hides it and emits programEnded once with the argument 0.
    void closingAsksFirst()
    {
        UserSession s(QStringLiteral("sqlite"));
        RecordingMessages rec;
        frmMDIVelmora main(s.session);
        QVERIFY(main.load());
        QSignalSpy ended(&main, &frmMDIVelmora::programEnded);
        // Shown first, so isVisible() can tell a refused close from an accepted one.
        main.show();
        rec.answers = {false};
        main.close();
        QVERIFY(main.isVisible());
        QCOMPARE(ended.count(), 0);
        QCOMPARE(rec.texts(), QStringList{"Are you sure you want to close the Software..."});
        rec.answers = {true};
        main.close();
        QVERIFY(!main.isVisible());
        QCOMPARE(ended.count(), 1);
        QCOMPARE(ended.first().at(0).toInt(), 0);
    }

    void rightsCloseExactlyTheDeniedItemsAndTheirAreas()
    {
        UserSession s(QStringLiteral("sqlite"));
        RecordingMessages rec;
        frmMDIVelmora main(s.session);
        QVERIFY(main.load());
        wireMenus(main, s.session);
        // mnuUBackUp gets an empty handler, which puts it in the before snapshot so that its
        // closing by the rights shows in the difference.
        main.setMenuHandler(QStringLiteral("mnuUBackUp"), [] {}); // the backup's own handler comes with its window
        // The snapshot is taken after wiring and before the rights are applied. The difference
        // computed below keeps this sorted order, which is why the expected list is alphabetical.
        const QStringList before = enabledItems(main);
        QVERIFY(before.contains(QStringLiteral("mnuUNewUser")));
        QVERIFY(!before.contains(QStringLiteral("mnuCreateAlert"))); // a window of a later issue
        QVERIFY(main.sidePanel()->area(QStringLiteral("lblChangePassword"))->isEnabled());
        QVERIFY(!main.sidePanel()->area(QStringLiteral("lblSpecialTariff"))->isEnabled());

        // lblAccount is saved with the three menu items but starts with lbl, so it never appears
        // among the enabled menu items compared below.
        UserRights(s.t.db()).save(QStringLiteral("ADMIN"), {QStringLiteral("mnuUBackUp"), QStringLiteral("mnuUNewUser"),
                                                           QStringLiteral("mnuUChangePassword"), QStringLiteral("lblAccount")});
        ApplyUserRights(&main, s.session.db(), QStringLiteral("ADMIN"));
        // Removing every still-enabled name from a copy of the snapshot leaves exactly the items
        // the rights closed.
        QStringList closed = before;
        for (const QString &name : enabledItems(main))
            closed.removeOne(name);
        QCOMPARE(closed, (QStringList{"mnuUBackUp", "mnuUChangePassword", "mnuUNewUser"}));
        // The side-panel area follows its menu item.
        QVERIFY(!main.sidePanel()->area(QStringLiteral("lblChangePassword"))->isEnabled());
        // lblHelp is not among the saved rights, so it stays enabled until its parent menu is
        // disabled.
        QVERIFY(main.sidePanel()->area(QStringLiteral("lblHelp"))->isEnabled());
        // A denied menu closes the areas of everything under it.
        main.menuItem(QStringLiteral("mnuUtilities"))->setEnabled(false);
        QVERIFY(!main.sidePanel()->area(QStringLiteral("lblHelp"))->isEnabled());
    }

    // The session's user decides the side panel as a whole. A CLERK session leaves it disabled
    // after load, while a session built without a user name leaves it enabled. Each window has its
    // own session.
    void commonUserSeesTheSidePanelDisabled()
    {
        UserSession s(QStringLiteral("sqlite"), QStringLiteral("CLERK"));
        frmMDIVelmora main(s.session);
        QVERIFY(main.load());
        QVERIFY(!main.sidePanel()->isEnabled());
        UserSession admin(QStringLiteral("sqlite"));
        frmMDIVelmora adminMain(admin.session);
        QVERIFY(adminMain.load());
        QVERIFY(adminMain.sidePanel()->isEnabled());
    }

    // One child window is kept per form. Triggering another menu item for the same form returns
    // the same ChildWindow pointer and only switches which frames, buttons and label texts are
    // shown.
    void childWindowsAreKeptAndSwitchedBetweenModes()
    {
        UserSession s(QStringLiteral("sqlite"));
        RecordingMessages rec;
        frmMDIVelmora main(s.session);
        QVERIFY(main.load());
        wireMenus(main, s.session);
        // Child widgets report isVisible() only while their top window is shown, and the F1 key
        // needs an active window.
        showActive(&main);

        main.menuItem(QStringLiteral("mnuUNewUser"))->trigger();
        ChildWindow *user = main.child(QStringLiteral("frmUser"));
        QVERIFY(user && user->isVisible());
        QVERIFY(child<QPushButton>(user, "cmdNewUser")->isVisible());
        main.menuItem(QStringLiteral("mnuUChangePassword"))->trigger();
        QCOMPARE(main.child(QStringLiteral("frmUser")), user);
        QVERIFY(child<QFrame>(user, "FrameChangePassword")->isVisible());
        QVERIFY(!child<QFrame>(user, "FrameNewUser")->isVisible());
        // Hidden by its cancel button, it is shown again by the menu with its contents.
        child<QLineEdit>(user, "txtUserName")->setText(QStringLiteral("CLERK"));
        // Cancel only hides the window. The text typed just before must still be there when the
        // window is shown again.
        child<QPushButton>(user, "cmdCancel")->click();
        QVERIFY(!user->isVisible());
        main.menuItem(QStringLiteral("mnuUChangePassword"))->trigger();
        QVERIFY(user->isVisible());
        QCOMPARE(child<QLineEdit>(user, "txtUserName")->text(), QStringLiteral("CLERK"));

        // The prompt open for CLOSING DATE is switched to UPDATE USER; a valid administrator answer opens
        // the user window in UPDATE USER mode.
        main.menuItem(QStringLiteral("mnuUClosingDate"))->trigger();
        // The CLOSING DATE and UPDATE USER items share this one prompt and differ only in its
        // label and in which okay button is visible.
        ChildWindow *prompt = main.child(QStringLiteral("frmIdentification"));
        QCOMPARE(child<QLabel>(prompt, "lblRestore")->text(), QStringLiteral("CLOSING DATE"));
        main.menuItem(QStringLiteral("mnuUUpdateUser"))->trigger();
        QCOMPARE(main.child(QStringLiteral("frmIdentification")), prompt);
        QCOMPARE(child<QLabel>(prompt, "lblRestore")->text(), QStringLiteral("UPDATE USER"));
        QVERIFY(child<QPushButton>(prompt, "cmdUpdateUserOkay")->isVisible());
        QVERIFY(!child<QPushButton>(prompt, "cmdClosingOkay")->isVisible());
        // Neither the leading space in the name nor the apostrophe in the password may make the
        // check fail: no message is expected after the click.
        child<QLineEdit>(prompt, "txtUserName")->setText(QStringLiteral(" ADMIN"));
        child<QLineEdit>(prompt, "txtPassword")->setText(QStringLiteral("Adm'in pw"));
        child<QPushButton>(prompt, "cmdUpdateUserOkay")->click();
        QVERIFY(rec.entries.isEmpty());
        QCOMPARE(main.child(QStringLiteral("frmUser")), user);
        QCOMPARE(child<QLabel>(user, "lblNewUser")->text(), QStringLiteral("UPDATE USER"));
        QVERIFY(child<QPushButton>(user, "cmdUpdateUser")->isVisible());
        QVERIFY(!child<QPushButton>(user, "cmdNewUser")->isVisible());
        // In UPDATE USER mode the password box is disabled.
        QVERIFY(!child<QLineEdit>(user, "txtPassword")->isEnabled());

        // Changing a user's type hands over to the rights window for that user.
        child<QLineEdit>(user, "txtNewUser")->setText(QStringLiteral("CLERK"));
        // The update reports success, then opens frmUserRights and records CLERK in the session as
        // the user whose rights are edited.
        child<QPushButton>(user, "cmdUpdateUser")->click();
        QCOMPARE(rec.texts(), QStringList{"User has updated successfully"});
        QVERIFY(main.child(QStringLiteral("frmUserRights")));
        QCOMPARE(s.session.rightsUserName, QStringLiteral("CLERK"));

        // F1 opens the About box.
        QTest::keyClick(&main, Qt::Key_F1);
        QTRY_VERIFY(main.findChild<QWidget *>(QStringLiteral("frmAboutVelmoraSoft")));
    }

    // Runs the whole start through Program with an empty Session: the start-up window, then the
    // log-on window, then the main window with the rights saved for CLERK.
    void startsThroughTheStartUpWindowWithTheUsersRights()
    {
        TestDatabase t(QStringLiteral("sqlite"));
        // CLERK is a COMMON USER whose saved rights close mnuUBackUp and mnuUNewUser. These are
        // written before the program opens the database.
        UserStore(t.db()).addUser(QStringLiteral("CLERK"), QStringLiteral("clerk"), QStringLiteral("COMMON USER"));
        UserRights(t.db()).save(QStringLiteral("CLERK"), {QStringLiteral("mnuUBackUp"), QStringLiteral("mnuUNewUser")});
        RecordingMessages rec;
        Session session;
        Program program(session);
        // The spies are made before start() so that no emission is missed.
        QSignalSpy logOnShown(&program, &Program::logOnShown);
        QSignalSpy mainShown(&program, &Program::mainWindowShown);
        program.start();
        frmSplashScreen *splash = program.splashScreen();
        child<QComboBox>(splash, "cmbType")->setCurrentText(QStringLiteral("LOCAL"));
        child<QComboBox>(splash, "cmbServer")->setCurrentText(t.params().server);
        // serverLeft() is what fills cmbDataBase from the chosen folder, so it must run before the
        // database name is read.
        splash->serverLeft();
        QCOMPARE(child<QComboBox>(splash, "cmbDataBase")->currentText(), t.params().database);
        child<QPushButton>(splash, "cmdLogOnForm")->click();
        QCOMPARE(logOnShown.count(), 1);
        frmLogOn *logOn = program.logOnWindow();
        child<QLineEdit>(logOn, "txtUserName")->setText(QStringLiteral("CLERK"));
        child<QLineEdit>(logOn, "txtPassword")->setText(QStringLiteral("clerk"));
        child<QPushButton>(logOn, "cmdLogOn")->click();
        QCOMPARE(mainShown.count(), 1);
        QVERIFY(rec.entries.isEmpty());
        frmMDIVelmora *main = program.mainWindow();
        // The title carries the name of the database that was opened.
        QCOMPARE(main->windowTitle(), QStringLiteral("Velmora Transport Management Software ( %1 )").arg(t.params().database));
        QVERIFY(!main->menuItem(QStringLiteral("mnuUNewUser"))->isEnabled());
        QVERIFY(!main->menuItem(QStringLiteral("mnuUBackUp"))->isEnabled());
        // mnuUChangePassword and mnuSearchCommand have no saved right for CLERK and stay enabled.
        QVERIFY(main->menuItem(QStringLiteral("mnuUChangePassword"))->isEnabled());
        QVERIFY(main->menuItem(QStringLiteral("mnuSearchCommand"))->isEnabled());
        // As for any common user, the whole side panel is disabled.
        QVERIFY(!main->sidePanel()->isEnabled());
    }
};

QTEST_MAIN(tst_MainWindow)
#include "tst_mainwindow.moc"
