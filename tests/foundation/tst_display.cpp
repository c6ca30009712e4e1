// The report zoom of a screen: its width in twips / 130, a half going to the even neighbour.
#include "foundation/DisplayMode.h"

#include <QTest>

class TestDisplay : public QObject
{
    Q_OBJECT
private slots:
    void reportZoom_data()
    {
        QTest::addColumn<int>("widthPx");
        QTest::addColumn<int>("zoom");
        QTest::newRow("1024 pixels") << 1024 << 118; // 118.15
        QTest::newRow("1280 pixels") << 1280 << 148; // 147.69
        QTest::newRow("800 pixels") << 800 << 92;    // 92.31
        QTest::newRow("a half below an even number stays") << 1027 << 118; // 118.5
        QTest::newRow("a half above an odd number goes up") << 1053 << 122; // 121.5
        QTest::newRow("1920 pixels") << 1920 << 222; // 221.54
    }
    void reportZoom()
    {
        QFETCH(int, widthPx);
        QFETCH(int, zoom);
        QCOMPARE(DisplayMode::reportZoom(widthPx), zoom);
    }
};

QTEST_GUILESS_MAIN(TestDisplay)
#include "tst_display.moc"
