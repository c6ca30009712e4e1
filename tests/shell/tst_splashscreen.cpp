// The start-up window: listing the databases of a LOCAL folder, its refusals, the hand-over, and the
// first database of an empty folder.

#include "foundation/Database.h"
#include "foundation/DatabaseCreator.h"
#include "users/NewAccountYear.h"
#include "support/RecordingMessages.h"
#include "foundation/Session.h"
#include "foundation/frmSplashScreen.h"
#include "users/UserStore.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

// Each test builds its own StartUp on a new temporary folder, so databases made in one test never
// appear in another's list.
class tst_SplashScreen : public QObject
{
    Q_OBJECT

    struct StartUp
    {
        QTemporaryDir folder;
        Session session;
        frmSplashScreen window{session};
        // These pointers are set after window because members are built in declaration order.
        // Above window, findChild would run on an object not yet built.
        QComboBox *type = window.findChild<QComboBox *>(QStringLiteral("cmbType"));
        QComboBox *server = window.findChild<QComboBox *>(QStringLiteral("cmbServer"));
        QComboBox *database = window.findChild<QComboBox *>(QStringLiteral("cmbDataBase"));
        QPushButton *logOn = window.findChild<QPushButton *>(QStringLiteral("cmdLogOnForm"));

        // The window is given createAccountYear, the same function makeDatabase calls directly, to
        // make a database when it offers one.
        StartUp() { window.setDatabaseMaker(&createAccountYear); }

        void makeDatabase(const QString &name)
        {
            // Makes a LOCAL database in the temporary folder, with ADMIN as administrator and pw
            // as password, without going through the window.
            NewDatabase request;
            request.params = session.settings.connectionFor(ServerType::Local, folder.path(), name);
            request.adminName = QStringLiteral("ADMIN");
            request.adminPassword = QStringLiteral("pw");
            createAccountYear(request);
        }
        void chooseFolder()
        {
            // Picks LOCAL, puts the folder in the server box, then calls serverLeft(), which reads
            // the folder's databases into cmbDataBase.
            type->setCurrentText(QStringLiteral("LOCAL"));
            server->setCurrentText(folder.path());
            window.serverLeft();
        }
        QStringList listed() const
        {
            QStringList names;
            for (int i = 0; i < database->count(); ++i)
                names << database->itemText(i);
            return names;
        }
    };

private slots:
    void initTestCase()
    {
        // Every run starts as a new installation: no remembered type or folder.
        QFile::remove(AppSettings().path());
    }

    // The two databases are made in reverse name order, and a file of another name is added. Only
    // the two must be listed, and in name order.
    void listsTheAccountYearDatabasesOfAFolder()
    {
        StartUp s;
        RecordingMessages rec;
        QCOMPARE(s.type->currentText(), QStringLiteral("LOCAL")); // a new installation
        s.makeDatabase(QStringLiteral("Velmora2026"));
        s.makeDatabase(QStringLiteral("Velmora2025"));
        QFile other(QDir(s.folder.path()).filePath(QStringLiteral("Accounts.sqlite")));
        // Opening for writing creates the file empty.
        QVERIFY(other.open(QIODevice::WriteOnly));
        s.chooseFolder();
        s.window.serverLeft(); // left again: read anew, never doubled
        QCOMPARE(s.listed(), (QStringList{"Velmora2025", "Velmora2026"}));
        QVERIFY(rec.entries.isEmpty());
        QVERIFY(s.session.screenWidthPx > 0);
    }

    void refusesAMissingOrUnknownDatabase()
    {
        StartUp s;
        RecordingMessages rec;
        s.makeDatabase(QStringLiteral("Velmora2026"));
        s.chooseFolder();
        QSignalSpy connected(&s.window, &frmSplashScreen::connected);
        // The two clicks give the two messages in this order: first the empty name, then the
        // unknown one.
        s.database->setCurrentText(QString());
        s.logOn->click();
        s.database->setCurrentText(QStringLiteral("Velmora1999"));
        s.logOn->click();
        QCOMPARE(rec.texts(), (QStringList{"Database not found, please select the required account year database.",
                                           "Database configuration problem, please select the required database."}));
        QCOMPARE(connected.count(), 0);
        QVERIFY(!s.session.hasDatabase());
        // A mistyped name does not leave a new empty file behind.
        QCOMPARE(Database::listDatabases(s.session.settings.connectionFor(ServerType::Local, s.folder.path(), {})),
                 QStringList{"Velmora2026"});
        // ONLINE with a name that does not reach the hosted server says so instead of going on unconnected.
        rec.clear();
        // Switching to ONLINE puts ACCOUNTS in the server box, so the LOCAL folder is no longer
        // used.
        s.type->setCurrentText(QStringLiteral("ONLINE"));
        QCOMPARE(s.server->currentText(), QStringLiteral("ACCOUNTS"));
        s.database->setCurrentText(QStringLiteral("Velmora2026"));
        s.logOn->click();
        // Exactly one message is expected, whatever its text.
        QCOMPARE(rec.entries.size(), 1);
        QCOMPARE(connected.count(), 0);
    }

    void opensTheChosenDatabaseAndHandsOver()
    {
        StartUp s;
        RecordingMessages rec;
        s.makeDatabase(QStringLiteral("Velmora2026"));
        s.chooseFolder();
        QSignalSpy connected(&s.window, &frmSplashScreen::connected);
        // With the folder's only database listed, clicking log-on at once connects to Velmora2026
        // without a name being typed.
        s.logOn->click();
        QCOMPARE(connected.count(), 1);
        QVERIFY(s.session.hasDatabase());
        QCOMPARE(s.session.databaseName, QStringLiteral("Velmora2026"));
        QCOMPARE(s.session.mainCaption, QStringLiteral("Velmora Transport Management Software ( Velmora2026 )"));
        QVERIFY(UserStore(s.session.db()).exists(QStringLiteral("ADMIN")));
        // The next start offers the same type and folder.
        QCOMPARE(s.session.settings.defaultServerType(), ServerType::Local);
        // A new Session and window read the saved settings and show the same folder again.
        Session next;
        frmSplashScreen again(next);
        QCOMPARE(again.findChild<QComboBox *>(QStringLiteral("cmbServer"))->currentText(), s.folder.path());
    }

    // The empty folder makes chooseFolder() ask whether to create a first database. rec.answers
    // accepts, and the zero-delay timer fills the modal dialog, since chooseFolder() does not
    // return while the dialog is open.
    void offersToCreateTheFirstDatabase()
    {
        StartUp s;
        RecordingMessages rec;
        rec.answers = {true};
        // The dialog is modal: fill it in once it is up.
        QTimer::singleShot(0, [] {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            dialog->findChild<QLineEdit *>(QStringLiteral("txtDatabaseName"))->setText(QStringLiteral("VelmoraFirst"));
            dialog->findChild<QLineEdit *>(QStringLiteral("txtAdminName"))->setText(QStringLiteral("BOSS"));
            dialog->findChild<QLineEdit *>(QStringLiteral("txtAdminPassword"))->setText(QStringLiteral("p'w"));
            dialog->findChild<QLineEdit *>(QStringLiteral("txtConfirmPassword"))->setText(QStringLiteral("p'x"));
            dialog->findChild<QPushButton *>(QStringLiteral("cmdCreate"))->click(); // refused: mismatch
            dialog->findChild<QLineEdit *>(QStringLiteral("txtAdminPassword"))->setText(QStringLiteral("p'w"));
            dialog->findChild<QLineEdit *>(QStringLiteral("txtConfirmPassword"))->setText(QStringLiteral("p'w"));
            dialog->findChild<QPushButton *>(QStringLiteral("cmdCreate"))->click();
        });
        s.chooseFolder();
        // There are two messages: the question accepted by rec.answers, and then the refusal of
        // the mismatched password.
        QCOMPARE(rec.texts().size(), 2);
        QCOMPARE(rec.texts().at(1), QStringLiteral("The password you type do not match"));
        QCOMPARE(s.listed(), QStringList{"VelmoraFirst"});
        QCOMPARE(s.database->currentText(), QStringLiteral("VelmoraFirst"));
        // Opening the new database directly and logging on as BOSS with the quoted password shows
        // that the administrator was stored with the typed password and the type ADMINISTRATOR.
        ConnectionParams made = s.session.settings.connectionFor(ServerType::Local, s.folder.path(), QStringLiteral("VelmoraFirst"));
        Database db(made);
        QCOMPARE(UserStore(db).logOn(QStringLiteral("BOSS"), QStringLiteral("p'w")), QStringLiteral("ADMINISTRATOR"));
    }
};

QTEST_MAIN(tst_SplashScreen)
#include "tst_splashscreen.moc"
