// The log-on window driven by its controls on both backends.

#include "support/WindowTestSupport.h"
#include "foundation/Messages.h"
#include "users/frmLogOn.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>

// Each test builds its own UserSession, so the ADMIN and CLERK accounts and their passwords come
// from that helper rather than from this file.
class tst_LogOn : public QObject
{
    Q_OBJECT
private slots:
    // Five cases per backend, and an empty userType marks a log-on that must be refused.
    void checksNameAndPassword_data()
    {
        QTest::addColumn<QString>("backend");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("userType");
        for (const QString &b : TestDatabase::backends()) {
            // The lambda starts each row with the backend column and a backend-prefixed row name,
            // so every case runs once per backend and each row only streams name, password and
            // userType.
            const auto row = [&b](const char *what) -> QTestData & { return QTest::newRow(qPrintable(b + u' ' + QLatin1String(what))) << b; };
            row("blanks around the name") << "  ADMIN  " << "Adm'in pw" << "ADMINISTRATOR";
            row("name typed in small letters") << "clerk" << "clerk" << "COMMON USER";
            // The password comparison is case sensitive, while the name is not, as the
            // small-letter name row shows.
            row("password differing in case") << "ADMIN" << "adm'in pw" << "";
            row("unknown name") << "GHOST" << "clerk" << "";
            row("empty password") << "CLERK" << "" << "";
        }
    }
    void checksNameAndPassword()
    {
        QFETCH(QString, backend);
        QFETCH(QString, name);
        QFETCH(QString, password);
        QFETCH(QString, userType);
        // An empty user name means nobody is logged on beforehand, so currentUserName can only be
        // set by the window.
        UserSession s(backend, QString());
        RecordingMessages rec;
        frmLogOn window(s.session);
        showActive(&window);
        // The spy is created after showActive, so it counts only emissions caused by the
        // keystrokes below.
        QSignalSpy loggedOn(&window, &frmLogOn::loggedOn);
        auto *txtUserName = child<QLineEdit>(&window, "txtUserName");
        auto *txtPassword = child<QLineEdit>(&window, "txtPassword");
        txtUserName->setFocus();
        QTest::keyClicks(txtUserName, name);
        txtPassword->setFocus();
        QTest::keyClicks(txtPassword, password);
        QTest::keyClick(txtPassword, Qt::Key_Return);

        // Checked in both branches: the typed name ends up trimmed and upper-cased even when
        // refused, e.g. "  ADMIN  " becomes "ADMIN" and "clerk" becomes "CLERK".
        QCOMPARE(s.session.currentUserName, name.trimmed().toUpper());
        if (userType.isEmpty()) {
            QCOMPARE(rec.texts(), QStringList{"Invalid user name or password"});
            QCOMPARE(rec.entries.first().kind, Messages::Kind::Critical);
            QCOMPARE(loggedOn.count(), 0);
            // A refusal clears both boxes and returns focus to the name box for a new try.
            QVERIFY(txtUserName->text().isEmpty());
            QVERIFY(txtPassword->text().isEmpty());
            QVERIFY(txtUserName->hasFocus());
        } else {
            QVERIFY(rec.entries.isEmpty());
            QCOMPARE(loggedOn.count(), 1);
            QCOMPARE(s.session.currentUserType, userType);
        }
    }

    // The password is preset with setText so that only the Enter key in the name box is under
    // test.
    void enterInTheNameBoxDoesNothing()
    {
        UserSession s(QStringLiteral("sqlite"), QString());
        RecordingMessages rec;
        frmLogOn window(s.session);
        showActive(&window);
        QSignalSpy loggedOn(&window, &frmLogOn::loggedOn);
        child<QLineEdit>(&window, "txtPassword")->setText(QStringLiteral("clerk"));
        auto *txtUserName = child<QLineEdit>(&window, "txtUserName");
        txtUserName->setFocus();
        QTest::keyClicks(txtUserName, QStringLiteral("CLERK"));
        QTest::keyClick(txtUserName, Qt::Key_Return);
        QCOMPARE(loggedOn.count(), 0);
        QVERIFY(rec.entries.isEmpty());
        // The log-on button does it, by a click or by Enter on it.
        auto *cmdLogOn = child<QPushButton>(&window, "cmdLogOn");
        cmdLogOn->setFocus();
        // Return on the focused button does submit, so the refusal above is specific to the name
        // box.
        QTest::keyClick(cmdLogOn, Qt::Key_Return);
        QCOMPARE(loggedOn.count(), 1);
    }

    // The window is never shown here because only echo mode and font are read.
    void privacyMasksTheName()
    {
        UserSession s(QStringLiteral("sqlite"), QString());
        frmLogOn window(s.session);
        auto *txtUserName = child<QLineEdit>(&window, "txtUserName");
        QCOMPARE(child<QLineEdit>(&window, "txtPassword")->echoMode(), QLineEdit::Password);
        QCOMPARE(txtUserName->echoMode(), QLineEdit::Normal);
        child<QCheckBox>(&window, "chkPrivacy")->setChecked(true);
        QCOMPARE(txtUserName->echoMode(), QLineEdit::Password);
        // Ticking privacy masks the name and sets its point size to 10; clearing it restores
        // Normal echo and size 8.
        QCOMPARE(txtUserName->font().pointSize(), 10);
        child<QCheckBox>(&window, "chkPrivacy")->setChecked(false);
        QCOMPARE(txtUserName->echoMode(), QLineEdit::Normal);
        QCOMPARE(txtUserName->font().pointSize(), 8);
    }
};

QTEST_MAIN(tst_LogOn)
#include "tst_logon.moc"
