// Started where there is no display, the program says so in one line and ends with a failure code,
// instead of the toolkit's page of plugin advice and an abort.
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

class tst_NoDisplay : public QObject
{
    Q_OBJECT
private slots:
    void saysSoInOneLine_data()
    {
        QTest::addColumn<QString>("display");
        QTest::newRow("no display at all") << QString();
        QTest::newRow("a display that is not there") << QStringLiteral(":97");
    }
    void saysSoInOneLine()
    {
        QFETCH(QString, display);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            env.remove(QString::fromLatin1(name));
        if (!display.isEmpty())
            env.insert(QStringLiteral("DISPLAY"), display);
        QProcess program;
        program.setProcessEnvironment(env);
        program.start(QStringLiteral(VELMORA_PROGRAM), {});
        QVERIFY(program.waitForFinished(30000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 1);
        QCOMPARE(QString::fromLocal8Bit(program.readAllStandardError()),
                 QStringLiteral("no graphical display: run it in a desktop session\n"));
    }
};

QTEST_GUILESS_MAIN(tst_NoDisplay)
#include "tst_nodisplay.moc"
