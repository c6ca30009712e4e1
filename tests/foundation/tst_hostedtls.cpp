// The hosted (ONLINE) connection checks the server's certificate and name: a throwaway PostgreSQL server
// with TLS and a self-signed certificate made for "localhost" is reached once under that name (it opens)
// and once under its address 127.0.0.1 (a certificate for another name: refused), and settings that
// weaken TLS are refused before any connection is tried.
#include "foundation/AppSettings.h"
#include "foundation/Database.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

class tst_HostedTls : public QObject
{
    Q_OBJECT

    QTemporaryDir certs_;
    QString port_, dataFolder_;

    static QString script() { return QStringLiteral(VELMORA_SOURCE_DIR "/tests/support/tls-postgres.sh"); }

    // The settings file of a workstation of the hosted server.
    AppSettings settings(const QMap<QString, QString> &online)
    {
        const QString path = certs_.filePath(QStringLiteral("velmora-%1.ini").arg(++files_));
        QSettings ini(path, QSettings::IniFormat);
        ini.setValue(QStringLiteral("online/port"), port_);
        ini.setValue(QStringLiteral("online/user"), QStringLiteral("postgres"));
        ini.setValue(QStringLiteral("online/password"), QStringLiteral("unused"));
        for (auto it = online.begin(); it != online.end(); ++it)
            ini.setValue(QStringLiteral("online/") + it.key(), it.value());
        return AppSettings(path);
    }
    int files_ = 0;

    // Opens the maintenance database of the hosted server; the error's text, or empty when it opened
    // over TLS.
    QString open(const AppSettings &s)
    {
        try {
            Database db(s.connectionFor(ServerType::Online, QStringLiteral("VELMORASOFT"), {}), Database::Open::Maintenance);
            if (!db.scalar(QStringLiteral("SELECT ssl FROM pg_stat_ssl WHERE pid = pg_backend_pid()")).toBool())
                return QStringLiteral("opened without TLS");
            return {};
        } catch (const DbError &e) {
            return e.message();
        }
    }

private slots:
    void initTestCase()
    {
        if (QDir(QStringLiteral("/usr/lib/postgresql")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty())
            QSKIP("needs the PostgreSQL server binaries");
        QProcess start;
        start.start(QStringLiteral("bash"), {script(), QStringLiteral("start"), certs_.path()});
        QVERIFY(start.waitForFinished(120000));
        QVERIFY2(start.exitCode() == 0, start.readAllStandardError().constData());
        const QStringList out = QString::fromUtf8(start.readAllStandardOutput()).split(u' ');
        QCOMPARE(out.size(), 2);
        port_ = out[0];
        dataFolder_ = out[1].trimmed();
    }

    void cleanupTestCase()
    {
        if (!dataFolder_.isEmpty())
            QProcess::execute(QStringLiteral("bash"), {script(), QStringLiteral("stop"), dataFolder_});
    }

    void certificateAndNameAreVerified_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("caFile");
        QTest::addColumn<QString>("refusal"); // empty: it opens
        QTest::newRow("its own name and CA") << "localhost" << "server.crt" << "";
        QTest::newRow("a certificate for another name") << "127.0.0.1" << "server.crt" << "does not match host name";
        QTest::newRow("another authority") << "localhost" << "other-ca.crt" << "certificate verify failed";
        QTest::newRow("the system's authorities (default)") << "localhost" << "" << "certificate verify failed";
    }
    void certificateAndNameAreVerified()
    {
        QFETCH(QString, host);
        QFETCH(QString, caFile);
        QFETCH(QString, refusal);
        QMap<QString, QString> online{{QStringLiteral("host"), host}};
        if (!caFile.isEmpty())
            online.insert(QStringLiteral("sslrootcert"), certs_.filePath(caFile));
        const QString error = open(settings(online));
        if (refusal.isEmpty())
            QVERIFY2(error.isEmpty(), qPrintable(error));
        else
            QVERIFY2(error.contains(refusal), qPrintable(error));
    }

    // Settings that would weaken TLS, or a port that is no number, are refused with a message that
    // names the setting, before anything is sent.
    void weakSettingsAreRefused_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("says");
        QTest::newRow("TLS off") << "sslmode" << "disable" << "sslmode \"disable\"";
        QTest::newRow("TLS if the server likes") << "sslmode" << "prefer" << "sslmode \"prefer\"";
        QTest::newRow("TLS unverified") << "sslmode" << "require" << "sslmode \"require\"";
        QTest::newRow("port not a number") << "port" << "5432x" << "[online] port \"5432x\" is not a port number";
        QTest::newRow("port zero") << "port" << "0" << "[online] port \"0\" is not a port number";
    }
    void weakSettingsAreRefused()
    {
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QString, says);
        const AppSettings s = settings({{QStringLiteral("host"), QStringLiteral("localhost")},
                                        {QStringLiteral("sslrootcert"), certs_.filePath(QStringLiteral("server.crt"))},
                                        {key, value}});
        try {
            s.connectionFor(ServerType::Online, QStringLiteral("VELMORASOFT"), {});
            QFAIL("the settings were taken");
        } catch (const DbError &e) {
            QVERIFY2(e.message().contains(says), qPrintable(e.message()));
        }
        // Parameters weakened past the settings (a caller's own) are refused by the connection itself.
        ConnectionParams p;
        p.type = ServerType::Online;
        p.server = QStringLiteral("localhost");
        p.port = port_.toInt();
        p.user = QStringLiteral("postgres");
        p.sslMode = QStringLiteral("require");
        QVERIFY_THROWS_EXCEPTION(DbError, Database(p, Database::Open::Maintenance));
    }
};

QTEST_GUILESS_MAIN(tst_HostedTls)
#include "tst_hostedtls.moc"
