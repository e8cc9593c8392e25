#include "ui/event_loop_sleeper.h"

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

QTEST_MAIN(EventLoopSleeperTest)
#include "tst_event_loop_sleeper.moc"
