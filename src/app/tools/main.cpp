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
        // A failed command prints one line: the toolkit's note that it picked a runtime folder of its own
        // (no desktop session, as under cron or ssh) is not the user's business.
        static QtMessageHandler toolkit = nullptr;
        toolkit = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &context, const QString &message) {
            if (!message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set")) && toolkit)
                toolkit(type, context, message);
        });
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    QCoreApplication::setApplicationName(QStringLiteral("velmora-admin"));
    return AdminTool().run(QCoreApplication::arguments());
}
