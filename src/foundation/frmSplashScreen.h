#pragma once

#include "foundation/ConnectionParams.h"

#include <QWidget>

#include <functional>

class FieldServices;
class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class Session;
struct NewDatabase;

// The start-up window: the user picks a server type, a server and an account-year database; the log-on
// button opens the run's one connection, plays the short progress animation and hands over to the
// log-on window (connected()). On type LOCAL with no database at all it offers to create the first one.
class frmSplashScreen : public QWidget
{
    Q_OBJECT
public:
    explicit frmSplashScreen(Session &session, QWidget *parent = nullptr);

    // The server names of the types OFFLINE and ONLINE; only the last two reach the hosted server.
    static QStringList serverNames();
    static bool opensHostedServer(const QString &serverBoxText);

    // What leaving the server box does: settle the server, record the display, list the databases.
    void serverLeft();
    // The log-on button.
    void logOn();
    // How the first account-year database of a folder is made, with its administrator (the user table is
    // not the start-up's); until it is given, the window offers none.
    void setDatabaseMaker(std::function<void(const NewDatabase &)> make) { makeDatabase_ = std::move(make); }

signals:
    void connected();     // the connection is open and the window is done: show the log-on
    void exitRequested(); // the exit button: end the program at once

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    ServerType type() const;
    void fillServers();
    void listDatabases(bool offerToCreate);
    void offerFirstDatabase(const QString &folder);
    bool openConnection();
    void playAnimation();

    Session &session_;
    FieldServices *fields_;
    QComboBox *cmbType_;
    QComboBox *cmbServer_;
    QComboBox *cmbDataBase_;
    QPushButton *cmdLogOnForm_;
    QPushButton *cmdExit_;
    QLabel *lblLoading_;
    QProgressBar *pgbSplashScreen_;
    bool offeredOnShow_ = false;
    std::function<void(const NewDatabase &)> makeDatabase_;
};
