#pragma once

#include <QObject>
#include <QPointer>

class Session;
class frmLogOn;
class frmMDIVelmora;
class frmSplashScreen;

// The run of the program: the start-up window, then the log-on, then the main window with its menus
// wired and the user's rights applied. finished() tells main() to end the program with that code.
class Program : public QObject
{
    Q_OBJECT
public:
    explicit Program(Session &session, QObject *parent = nullptr);
    ~Program() override;

    void start();

    frmSplashScreen *splashScreen() const;
    frmLogOn *logOnWindow() const;
    frmMDIVelmora *mainWindow() const;

signals:
    void logOnShown();
    void mainWindowShown();
    void finished(int exitCode);

private:
    void showLogOn();
    void showMainWindow();

    Session &session_;
    QPointer<frmSplashScreen> splash_;
    QPointer<frmLogOn> logOn_;
    QPointer<frmMDIVelmora> main_;
};
