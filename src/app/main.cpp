#include "app/Program.h"
#include "foundation/Session.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velmora"));
    // Windows come and go (start-up, log-on, main window); the program ends when Program says so.
    QApplication::setQuitOnLastWindowClosed(false);
    Session session;
    Program program(session);
    QObject::connect(&program, &Program::finished, &app, [](int code) { QCoreApplication::exit(code); });
    program.start();
    return app.exec();
}
