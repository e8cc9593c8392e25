#include "link/core_sleeper.h"
#include "ui/event_loop_sleeper.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

using namespace orvix;
using namespace std::chrono_literals;

class EventLoopSleeperTest : public QObject {
    Q_OBJECT
private slots:
    void turnsTheEventLoopUnderTheWaitCursor();
    void holdsBackAClickUntilTheWaitEnds();
    void endsOnceReady_data();
    void endsOnceReady();
};

void EventLoopSleeperTest::turnsTheEventLoopUnderTheWaitCursor()
{
    ui::EventLoopSleeper sleeper;
    bool ran = false;
    Qt::CursorShape cursorMeanwhile = Qt::ArrowCursor;
    QTimer::singleShot(0, [&] {
        ran = true;
        if (const QCursor* cursor = QGuiApplication::overrideCursor())
            cursorMeanwhile = cursor->shape();
    });

    sleeper.sleep(std::chrono::milliseconds(20));

    QVERIFY(ran);  // the port's bytes and the repaints get through the same way
    QCOMPARE(cursorMeanwhile, Qt::WaitCursor);
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
}

// A real click from the X server, as a technician's comes: only the window
// system's input is held back, so a click made up inside the program would
// prove nothing.
void EventLoopSleeperTest::holdsBackAClickUntilTheWaitEnds()
{
    QPushButton button(QStringLiteral("Save settings"));
    button.setGeometry(0, 0, 200, 60);
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    int clicks = 0;
    connect(&button, &QPushButton::clicked, [&clicks] { ++clicks; });
    const QPoint centre = button.mapToGlobal(button.rect().center());

    const QStringList click = {QStringLiteral("mousemove"), QString::number(centre.x()), QString::number(centre.y()),
                               QStringLiteral("click"), QStringLiteral("1")};

    ui::EventLoopSleeper sleeper;
    int clicked = -1;
    // Early in the wait, leaving the click ample time to reach the program.
    QTimer::singleShot(0, [&] { clicked = QProcess::execute(QStringLiteral("xdotool"), click); });
    sleeper.sleep(1000ms);

    QCOMPARE(clicked, 0);
    QCOMPARE(clicks, 0);
    QTRY_COMPARE(clicks, 1);  // the first turn of the loop after the wait delivers it
}

void EventLoopSleeperTest::endsOnceReady_data()
{
    QTest::addColumn<bool>("window");
    QTest::addColumn<bool>("becomesReady");

    QTest::newRow("the window's, ready") << true << true;
    QTest::newRow("the window's, never ready") << true << false;
    QTest::newRow("orvixctl's, ready") << false << true;
    QTest::newRow("orvixctl's, never ready") << false << false;
}

// Ready comes from the event loop, as a port's bytes do; a wait that missed
// it would run its whole interval.
void EventLoopSleeperTest::endsOnceReady()
{
    QFETCH(bool, window);
    QFETCH(bool, becomesReady);
    ui::EventLoopSleeper windowSleeper;
    link::CoreSleeper coreSleeper;
    link::Sleeper& sleeper = window ? static_cast<link::Sleeper&>(windowSleeper) : coreSleeper;
    const auto interval = std::chrono::milliseconds(becomesReady ? 60000 : 50);
    bool ready = false;
    if (becomesReady)
        QTimer::singleShot(10, [&] { ready = true; });
    QElapsedTimer clock;
    clock.start();

    sleeper.sleepUntil(interval, [&] { return ready; });

    QCOMPARE(ready, becomesReady);
    if (becomesReady)
        QVERIFY2(clock.elapsed() < interval.count(), qPrintable(QString::number(clock.elapsed())));
    else
        QVERIFY(clock.elapsed() >= interval.count());
}

QTEST_MAIN(EventLoopSleeperTest)
#include "tst_event_loop_sleeper.moc"
