#include "app/tools/AdminTool.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <cstring>
#include <memory>

int main(int argc, char *argv[])
{
    // Reports are drawn with fonts, which need a GUI application (no window is ever shown); every other
    // command stays a plain console program.
    bool drawsReports = false;
    for (int i = 1; i < argc; ++i)
        drawsReports = drawsReports || std::strcmp(argv[i], "report") == 0;
    std::unique_ptr<QCoreApplication> app;
    if (drawsReports) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    QCoreApplication::setApplicationName(QStringLiteral("velmora-admin"));
    return AdminTool().run(QCoreApplication::arguments());
}
