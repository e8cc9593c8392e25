// Where windows go on screens of the sizes technicians' laptops have, at
// 100%, 150% and 200% scale (the available area in device-independent pixels).
#include "ui/window_placement.h"

#include <QTest>

using namespace orvix;

// These are pure rectangle functions, so the tests need no application object. Each row is a
// hand-worked frame in device-independent pixels.
class WindowPlacementTest : public QObject {
    Q_OBJECT

private slots:
    void keepsTheTopLeftOnTheScreen_data()
    {
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QRect>("placed");
        const QRect fullHd(0, 0, 1920, 1040);
        const QRect at200(0, 27, 960, 513);  // 1920x1080 at 200%, a panel on top
        QTest::newRow("inside stays") << QRect(100, 100, 500, 400) << fullHd << QRect(100, 100, 500, 400);
        // The frame's right edge, 1700+500=2200, passes 1920, so x becomes 1920-500=1420. y and
        // the size are unchanged.
        QTest::newRow("off the right") << QRect(1700, 100, 500, 400) << fullHd << QRect(1420, 100, 500, 400);
        // The top moves from -60 to the available top of 27. The frame is kept 600 high even
        // though only 513 is available: only the top-left is clamped.
        QTest::newRow("title above the top") << QRect(300, -60, 500, 600) << at200 << QRect(300, 27, 500, 600);
        QTest::newRow("taller than the screen") << QRect(230, -44, 498, 601) << at200 << QRect(230, 27, 498, 601);
        // A frame wider than the screen keeps its width; x -80 clamps to the left edge, 0.
        QTest::newRow("wider than the screen") << QRect(-80, 40, 1100, 300) << at200 << QRect(0, 40, 1100, 300);
    }
    void keepsTheTopLeftOnTheScreen()
    {
        QFETCH(QRect, frame);
        QFETCH(QRect, available);
        QFETCH(QRect, placed);
        QCOMPARE(ui::keptOnScreen(frame, available), placed);
    }

    // Centring on 1920x1040 gives x=(1920-498)/2=711 and y=(1040-601)/2, which truncates to 219.
    // On the 513-high area the height is cut to 513 and placed at the top, 27, while
    // x=(960-498)/2=231.
    void centres_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QRect>("placed");
        QTest::newRow("fits") << QSize(498, 601) << QRect(0, 0, 1920, 1040) << QRect(711, 219, 498, 601);
        // The main window at 200% on 1920x1080: as high as the screen, from its top.
        QTest::newRow("taller than the screen") << QSize(498, 601) << QRect(0, 27, 960, 513) << QRect(231, 27, 498, 513);
    }
    void centres()
    {
        QFETCH(QSize, size);
        QFETCH(QRect, available);
        QFETCH(QRect, placed);
        QCOMPARE(ui::centredOn(size, available), placed);
    }

    void placesBesideOrOverTheParent_data()
    {
        QTest::addColumn<QRect>("parent");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QRect>("placed");
        const QRect fullHd(0, 0, 1920, 1040);
        // There is room on the right, so the window sits at the parent's right edge, 711+500=1211,
        // level with its top.
        QTest::newRow("right of the main window")
            << QRect(711, 200, 500, 632) << QSize(300, 260) << fullHd << QRect(1211, 200, 300, 260);
        // The right side would end at 1900+300=2200, past 1920, so the window takes the left side
        // at 1400-300=1100.
        QTest::newRow("left when the right is full")
            << QRect(1400, 200, 500, 632) << QSize(300, 260) << fullHd << QRect(1100, 200, 300, 260);
        // The right would end at 750+400=1150, past 1024, and the left would start at 300-400,
        // below 0. The window therefore goes over the parent at its top-left.
        QTest::newRow("over when neither side has room")
            << QRect(300, 100, 450, 500) << QSize(400, 300) << QRect(0, 0, 1024, 740) << QRect(300, 100, 400, 300);
        // The phase plot at 150% on a 1280x800 laptop: 853x533 available.
        QTest::newRow("plot at 150% fits the screen")
            << QRect(200, 20, 450, 505) << QSize(960, 790) << QRect(0, 0, 853, 505) << QRect(0, 0, 853, 505);
        // Beside the parent at 100+500=600, but 600+600 would pass 1040, so y is lifted to
        // 1040-600=440.
        QTest::newRow("beside, moved up to fit")
            << QRect(100, 600, 500, 400) << QSize(300, 600) << fullHd << QRect(600, 440, 300, 600);
    }
    // The plot row wants 960x790 on 853x505 and gets the whole available area. Every row must also
    // end inside the available area, which the contains check asserts.
    void placesBesideOrOverTheParent()
    {
        QFETCH(QRect, parent);
        QFETCH(QSize, size);
        QFETCH(QRect, available);
        QFETCH(QRect, placed);
        const QRect frame = ui::besideOrOver(parent, size, available);
        QCOMPARE(frame, placed);
        QVERIFY(available.contains(frame));
    }
};

QTEST_APPLESS_MAIN(WindowPlacementTest)
#include "tst_window_placement.moc"
