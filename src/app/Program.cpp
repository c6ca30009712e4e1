/*
 * Runs the program through three windows in turn: the splash screen until it reports a connection,
 * the log-on until a user logs on, then the main window. Each step creates and shows the next
 * window before the previous one closes. QPointer members track the windows, so the destructor
 * deletes only those still alive. finished carries the exit code out to main().
 */
#include "app/Program.h"

#include "app/MenuWiring.h"
#include "foundation/Database.h"
#include "foundation/Messages.h"
#include "foundation/Session.h"
#include "foundation/frmSplashScreen.h"
#include "shell/frmMDIVelmora.h"
#include "users/ApplyUserRights.h"
#include "users/NewAccountYear.h"
#include "users/frmLogOn.h"

Program::Program(Session &session, QObject *parent) : QObject(parent), session_(session) {}

Program::~Program()
{
    // A QPointer turns null when its window is destroyed, so windows that deleted themselves on
    // close are skipped; deleting null does nothing.
    delete main_.data();
    delete logOn_.data();
    delete splash_.data();
}

frmSplashScreen *Program::splashScreen() const
{
    return splash_;
}

frmLogOn *Program::logOnWindow() const
{
    return logOn_;
}

frmMDIVelmora *Program::mainWindow() const
{
    return main_;
}

void Program::start()
{
    splash_ = new frmSplashScreen(session_);
    splash_->setDatabaseMaker(&createAccountYear);
    splash_->setAttribute(Qt::WA_DeleteOnClose);
    connect(splash_, &frmSplashScreen::connected, this, &Program::showLogOn);
    // Leaving from the splash screen ends the program with code 0.
    connect(splash_, &frmSplashScreen::exitRequested, this, [this] { emit finished(0); });
    splash_->show();
}

void Program::showLogOn()
{
    // From now on a lost connection is offered to be opened again, on the same Database object that
    // every window holds.
    Messages::setReconnect([this] { session_.db().reconnect(); });
    logOn_ = new frmLogOn(session_);
    logOn_->setAttribute(Qt::WA_DeleteOnClose);
    connect(logOn_, &frmLogOn::loggedOn, this, &Program::showMainWindow);
    connect(logOn_, &frmLogOn::exitRequested, this, [this] { emit finished(0); });
    // The log-on is shown before the start-up window goes, so the program always has a window.
    logOn_->show();
    logOn_->raise();
    logOn_->activateWindow();
    splash_->close();
    emit logOnShown();
}

void Program::showMainWindow()
{
    main_ = new frmMDIVelmora(session_);
    connect(main_, &frmMDIVelmora::programEnded, this, &Program::finished);
    // On a failed load nothing below runs: no menus are wired, no rights are applied, and the
    // log-on window is not closed here.
    if (!main_->load()) {
        main_->endWithoutQuestion();
        return;
    }
    wireMenus(*main_, session_);
    main_->show();
    // The log-on window may already be gone, hence the null check.
    if (logOn_)
        logOn_->close();
    // Rights are applied after the menus are wired and the window is shown, inside guard.
    Messages::instance().guard(main_, QStringLiteral("Applying the user rights"),
                               [&] { ApplyUserRights(main_, session_.db(), session_.currentUserName); });
    emit mainWindowShown();
}
