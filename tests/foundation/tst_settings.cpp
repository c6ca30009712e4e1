// The settings file as a user writes it: the README's own example reads as it says, the list of data
// folders keeps every folder, and a value with a comma stays whole.
#include "foundation/AppSettings.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

// Every test writes its file through write into the one temporary directory dir_, so each file
// replaces the one before it.
class tst_Settings : public QObject
{
    Q_OBJECT

    QTemporaryDir dir_;

    // Returns settings read from velmora.ini in dir_ after the given text is written there; the
    // file name is fixed, so only the latest text counts.
    AppSettings write(const QByteArray &text)
    {
        QFile file(dir_.filePath(QStringLiteral("velmora.ini")));
        // Truncate matters: a shorter text written after a longer one would otherwise keep the
        // longer one's tail.
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(text);
        return AppSettings(file.fileName());
    }

private slots:
    void readmeExampleIsTrue()
    {
        QFile readme(QStringLiteral(VELMORA_SOURCE_DIR "/README.md"));
        QVERIFY(readme.open(QIODevice::ReadOnly));
        // The lazy (.*?) stops at the first closing fence, so only the README's first ini block is
        // read; DotMatchesEverythingOption lets it run across line ends.
        const QRegularExpressionMatch block =
            QRegularExpression(QStringLiteral("```ini\\n(.*?)```"), QRegularExpression::DotMatchesEverythingOption)
                .match(QString::fromUtf8(readme.readAll()));
        QVERIFY(block.hasMatch());
        const AppSettings s = write(block.captured(1).toUtf8());
        QCOMPARE(s.defaultServerType(), ServerType::Local);
        // The standard data folder comes first, ahead of the two folders the example lists.
        QCOMPARE(s.dataFolders(), (QStringList{AppSettings::standardDataFolder(), "/srv/velmora", "/mnt/shared/velmora"}));
        QCOMPARE(s.value("offline/port"), QStringLiteral("5432"));
        QCOMPARE(s.value("online/sslrootcert"), QStringLiteral("/etc/velmora/hosted-ca.pem"));
        const ConnectionParams hosted = s.connectionFor(ServerType::Online, "VELMORASOFT", "Velmora2026");
        QCOMPARE(hosted.server, QStringLiteral("db.example.net"));
        QCOMPARE(hosted.sslMode, QStringLiteral("verify-full"));
        QCOMPARE(hosted.sslRootCert, QStringLiteral("/etc/velmora/hosted-ca.pem"));
    }

    void dataFolders_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QStringList>("extra");
        QTest::newRow("one") << QByteArray("folders=/a") << QStringList{"/a"};
        QTest::newRow("list") << QByteArray("folders=/a, /b ,/c") << QStringList{"/a", "/b", "/c"};
        // The quotes keep "/srv/a, b" as one folder, comma and space inside; the unquoted "/c d"
        // keeps its inner space too, and only the spaces around each item go.
        QTest::newRow("quoted, with a comma and a space") << QByteArray("folders=\"/srv/a, b\", /c d") << QStringList{"/srv/a, b", "/c d"};
        // The text from ';' on is a comment, so "more folders" is no folder.
        QTest::newRow("a comment after the list") << QByteArray("folders=/a, /b ; more folders") << QStringList{"/a", "/b"};
        // The empty item is dropped and the second "/a" adds nothing.
        QTest::newRow("duplicates and empties") << QByteArray("folders=/a, , /a") << QStringList{"/a"};
        QTest::newRow("none") << QByteArray("folders=") << QStringList{};
    }
    void dataFolders()
    {
        QFETCH(QByteArray, line);
        QFETCH(QStringList, extra);
        // Each row's line goes under [local]; the expected list is the standard folder followed by
        // the row's extra folders.
        QCOMPARE(write("[local]\n" + line + "\n").dataFolders(), QStringList{AppSettings::standardDataFolder()} + extra);
    }

    void valueWithCommaStaysWhole()
    {
        const AppSettings s = write("[company]\naddress=12 Main Road, Jeddah\n");
        QCOMPARE(s.company().address, QStringLiteral("12 Main Road, Jeddah"));
    }
};

QTEST_GUILESS_MAIN(tst_Settings)
#include "tst_settings.moc"
