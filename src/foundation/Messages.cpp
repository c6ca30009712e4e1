/*
 * Routes every message to the installed Messages service or, when none is installed, to one
 * on-screen BoxMessages. guard gives each window action a single error boundary: it runs the
 * action, reports a thrown error as a critical message and, for a lost connection with a reconnect
 * handler set, asks before running that handler.
 */
#include "foundation/Messages.h"

#include "foundation/DbError.h"

#include <QMessageBox>

namespace {

// Not owned: the installer keeps the object alive while it is installed.
Messages *installed = nullptr;
std::function<void()> reconnectHandler;

const QString BoxTitle = QStringLiteral("Velmora TMS");

} // namespace

Messages &Messages::instance()
{
    // Built on the first call and kept for the program's life; an installed service only overrides
    // it.
    static BoxMessages boxes;
    return installed ? *installed : boxes;
}

void Messages::setReconnect(std::function<void()> reconnect)
{
    reconnectHandler = std::move(reconnect);
}

void Messages::install(Messages *messages)
{
    installed = messages;
}

bool Messages::guard(QWidget *parent, const QString &what, const std::function<void()> &action)
{
    try {
        action();
        return true;
    } catch (const DbError &error) {
        // Without a reconnect handler a lost connection is reported like any other database error.
        if (error.isConnectionLost() && reconnectHandler)
            offerReconnect(parent, what, error);
        else
            critical(parent, QStringLiteral("%1 failed.\n\n%2").arg(what, error.message()));
    } catch (const std::exception &error) {
        // Exceptions that are not std::exception are not caught and leave guard.
        critical(parent, QStringLiteral("%1 failed.\n\n%2").arg(what, QString::fromLocal8Bit(error.what())));
    }
    return false;
}

void Messages::offerReconnect(QWidget *parent, const QString &what, const DbError &error)
{
    // Yes is the default button and the icon critical; answering No ends here, and guard still
    // returns false.
    if (!ask(parent, QStringLiteral("%1 failed: the connection to the database was lost.\n\n%2\n\nConnect again?")
                         .arg(what, error.driverText()),
             false, true))
        return;
    try {
        reconnectHandler();
        information(parent, QStringLiteral("The database is connected again. Nothing of the failed action was saved: "
                                           "please do it again."));
    } catch (const DbError &again) {
        critical(parent, QStringLiteral("Connecting again failed.\n\n%1").arg(again.message()));
    }
}

void BoxMessages::show(QWidget *parent, Kind kind, const QString &text)
{
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // Kind::Plain keeps NoIcon.
    if (kind == Kind::Critical)
        icon = QMessageBox::Critical;
    else if (kind == Kind::Information)
        icon = QMessageBox::Information;
    else if (kind == Kind::Question)
        icon = QMessageBox::Question;
    QMessageBox box(icon, BoxTitle, text, QMessageBox::Ok, parent);
    box.exec();
}

bool BoxMessages::ask(QWidget *parent, const QString &text, bool defaultNo, bool critical)
{
    QMessageBox box(critical ? QMessageBox::Critical : QMessageBox::Question, BoxTitle, text,
                    QMessageBox::Yes | QMessageBox::No, parent);
    box.setDefaultButton(defaultNo ? QMessageBox::No : QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes;
}
