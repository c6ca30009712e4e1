#include "app/tools/AdminTool.h"

#include <QGuiApplication>

int main(int argc, char *argv[])
{
    // Reports are drawn with fonts, which need a GUI application; no window is ever shown.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("velmora-admin"));
    return AdminTool().run(QCoreApplication::arguments());
}
