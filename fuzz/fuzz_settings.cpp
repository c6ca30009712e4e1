// The settings reader on any file: every value reads, the data folders are the program's own folder
// and non-empty others without repeats, and a connection is either refused with a message or is one
// the program may open (ONLINE only with a verified certificate, a real port).
#include "FuzzCheck.h"
#include "foundation/AppSettings.h"
#include "foundation/DbError.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

namespace {

QTemporaryDir *dir = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    new QCoreApplication(*argc, *argv); // lives as long as the process: Qt tears its own state down at exit
    dir = new QTemporaryDir;
    std::atexit([] { delete dir; });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString path = dir->filePath(QStringLiteral("velmora.ini"));
    {
        QFile file(path);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(bytes);
    }
    const QString input = QString::fromUtf8(bytes);
    const AppSettings settings(path);
    const QStringList folders = settings.dataFolders();
    fuzzCheck(!folders.isEmpty() && folders.first() == AppSettings::standardDataFolder(), "the program's own folder comes first", input);
    for (const QString &folder : folders)
        fuzzCheck(!folder.trimmed().isEmpty() && folders.count(folder) == 1, "data folders are named once each", input);
    settings.defaultServerType();
    settings.company();
    for (ServerType type : {ServerType::Local, ServerType::Offline, ServerType::Online}) {
        try {
            const ConnectionParams p = settings.connectionFor(type, QStringLiteral("VELMORASOFT"), QStringLiteral("Velmora2026"));
            fuzzCheck(p.problem().isEmpty(), "a connection handed out may be opened", input);
            if (type == ServerType::Online)
                fuzzCheck(p.sslMode == QLatin1String("verify-full") || p.sslMode == QLatin1String("verify-ca"),
                          "the hosted server is verified", input);
            if (type != ServerType::Local)
                fuzzCheck(p.port >= 1 && p.port <= 65535, "a port is a real port", input);
        } catch (const DbError &e) {
            fuzzCheck(!e.message().isEmpty(), "a refused setting has a message", input);
        }
    }
    return 0;
}
