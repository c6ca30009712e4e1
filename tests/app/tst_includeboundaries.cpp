// The architecture as the includes show it: the core library (logic, no windows) never includes a widget
// header or a file of the windows' library, and foundation/ never includes a feature folder (users/,
// accounts/, reports/ ...), so the layers stay one above the other.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>

namespace {

// One source file as the build lists it: its path, the library it is built into, and its whole
// text for the include scan.
struct SourceFile
{
    QString path;    // relative to src/ ("foundation/Database.cpp")
    QString library; // "core" or "ui"
    QString text;
};

// The headers of the widget and print modules (QWidget, QPrinter ...), by the files in their folders.
QStringList widgetHeaders()
{
    QStringList headers;
    // The macro holds folders joined by colons; each file name in them counts as a widget header,
    // so a bare <QWidget> is caught without a fixed list. Empty entries are skipped.
    for (const QString &dir : QString::fromUtf8(VELMORA_WIDGET_HEADER_DIRS).split(u':', Qt::SkipEmptyParts))
        headers += QDir(dir).entryList(QDir::Files);
    return headers;
}

QStringList violations(const QList<SourceFile> &files, const QStringList &widgetHeaderNames)
{
    // The pattern captures the opening delimiter and the name; with MultilineOption, ^ matches at
    // each line start, so every include in the file is found, including indented and "# include"
    // spellings.
    static const QRegularExpression include(QStringLiteral("^\\s*#\\s*include\\s*([<\"])([^>\"]+)[>\"]"),
                                            QRegularExpression::MultilineOption);
    // Collected first because a core file crosses when a quoted include names any ui file by its
    // path under src/, such as "accounts/Window.h".
    QStringList uiFiles;
    for (const SourceFile &f : files)
        if (f.library == QLatin1String("ui"))
            uiFiles << f.path;
    QStringList found;
    for (const SourceFile &f : files) {
        for (const QRegularExpressionMatch &m : include.globalMatch(f.text)) {
            const bool system = m.captured(1) == QLatin1String("<");
            const QString name = m.captured(2);
            const QString folder = name.section(u'/', 0, 0);
            if (f.library == QLatin1String("core")) {
                // A system header is a widget header when its module folder is QtWidgets or
                // QtPrintSupport, or when it is a bare name among the widget header files;
                // <QPainter> is neither, so core may use Qt Gui.
                const bool widget = system && (folder == QLatin1String("QtWidgets") || folder == QLatin1String("QtPrintSupport")
                                               || (!name.contains(u'/') && widgetHeaderNames.contains(name)));
                if (widget || (!system && uiFiles.contains(name)))
                    found << QStringLiteral("%1 (core) includes %2").arg(f.path, name);
            }
            // Checked for both libraries, so a ui file in foundation/ is held to it as well. Only
            // quoted includes with a folder count, so system headers and bare names pass.
            if (f.path.startsWith(QLatin1String("foundation/")) && !system && name.contains(u'/') && folder != QLatin1String("foundation"))
                found << QStringLiteral("%1 (foundation) includes %2").arg(f.path, name);
        }
    }
    return found;
}

} // namespace

class tst_IncludeBoundaries : public QObject
{
    Q_OBJECT
private slots:
    // The rule itself, on made-up files: each kind of crossing is found, and nothing else.
    void findsEachCrossing_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("library");
        QTest::addColumn<QString>("include");
        QTest::addColumn<bool>("crossing");
        QTest::newRow("core includes a widget") << "accounts/Book.cpp" << "core" << "#include <QWidget>" << true;
        QTest::newRow("core includes a print header by module") << "reports/X.cpp" << "core" << "#include <QtPrintSupport/QPrinter>" << true;
        QTest::newRow("core includes a window") << "accounts/Book.cpp" << "core" << "#include \"accounts/Window.h\"" << true;
        QTest::newRow("core includes core") << "accounts/Book.cpp" << "core" << "#include \"foundation/Database.h\"" << false;
        QTest::newRow("core includes Qt Gui") << "reports/X.cpp" << "core" << "#include <QPainter>" << false;
        QTest::newRow("foundation includes a feature") << "foundation/Creator.cpp" << "core" << "#include \"users/UserStore.h\"" << true;
        QTest::newRow("a foundation window includes a feature") << "foundation/Window.cpp" << "ui" << "#include \"reports/X.h\"" << true;
        QTest::newRow("a window includes a widget") << "accounts/Window.cpp" << "ui" << "#include <QWidget>" << false;
        QTest::newRow("a feature includes foundation") << "users/X.cpp" << "core" << "#include \"foundation/Verdict.h\"" << false;
    }
    void findsEachCrossing()
    {
        QFETCH(QString, path);
        QFETCH(QString, library);
        QFETCH(QString, include);
        QFETCH(bool, crossing);
        // The empty ui file at accounts/Window.h gives the "core includes a window" row something
        // to cross into; the newline ends the include line.
        const QList<SourceFile> files{{path, library, include + u'\n'}, {QStringLiteral("accounts/Window.h"), QStringLiteral("ui"), QString()}};
        QCOMPARE(violations(files, widgetHeaders()).size(), crossing ? 1 : 0);
    }

    // The program's own files, as the build lists them.
    void theProgramKeepsItsBoundaries()
    {
        // If the header folders were wrong, the list would be empty and bare widget includes would
        // pass unseen.
        QVERIFY(widgetHeaders().contains(QStringLiteral("QWidget")));
        QFile list(QStringLiteral(VELMORA_SOURCE_LIST));
        QVERIFY(list.open(QIODevice::ReadOnly));
        const QString sourceDir = QDir::cleanPath(QStringLiteral(VELMORA_SOURCE_DIR)) + u'/';
        QList<SourceFile> files;
        for (const QString &line : QString::fromUtf8(list.readAll()).split(u'\n', Qt::SkipEmptyParts)) {
            // Each list line is the library, a space, then the path; section from field 1 keeps
            // the rest of the line, spaces included.
            const QString path = QDir::cleanPath(line.section(u' ', 1));
            QFile source(path);
            QVERIFY2(source.open(QIODevice::ReadOnly), qPrintable(path));
            // Paths under the source folder are made relative so they compare with the names that
            // includes use.
            files.append({path.startsWith(sourceDir) ? path.mid(sourceDir.size()) : path, line.section(u' ', 0, 0),
                          QString::fromUtf8(source.readAll())});
        }
        // A floor on the count, so an empty or cut-short list cannot pass by finding nothing.
        QVERIFY(files.size() > 100);
        const QStringList found = violations(files, widgetHeaders());
        // On failure the message lists every crossing, one per line.
        QVERIFY2(found.isEmpty(), qPrintable(found.join(u'\n')));
    }
};

QTEST_GUILESS_MAIN(tst_IncludeBoundaries)
#include "tst_includeboundaries.moc"
