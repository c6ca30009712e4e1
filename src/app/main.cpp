#include "app/Program.h"
#include "foundation/Session.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>

namespace {

const char NoDisplay[] = "no graphical display: run it in a desktop session\n";

// The toolkit ends the program with a page of plugin advice when it cannot reach a display (DISPLAY set
// to a server that is gone, say): say it in one line instead, while the application is being made.
void displayFailure(QtMsgType type, const QMessageLogContext &, const QString &)
{
    if (type == QtFatalMsg) {
        std::fputs(NoDisplay, stderr);
        std::_Exit(1);
    }
}

bool hasDisplay()
{
    // A platform chosen on purpose (offscreen for tests, a VNC server) needs no desktop.
    return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("DISPLAY")
        || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

} // namespace

int main(int argc, char *argv[])
{
    if (!hasDisplay()) {
        std::fputs(NoDisplay, stderr);
        return 1;
    }
    const QtMessageHandler previous = qInstallMessageHandler(displayFailure);
    QApplication app(argc, argv);
    qInstallMessageHandler(previous);
    QApplication::setApplicationName(QStringLiteral("Velmora"));
    // Windows come and go (start-up, log-on, main window); the program ends when Program says so.
    QApplication::setQuitOnLastWindowClosed(false);
    Session session;
    Program program(session);
    QObject::connect(&program, &Program::finished, &app, [](int code) { QCoreApplication::exit(code); });
    program.start();
    return app.exec();
}
