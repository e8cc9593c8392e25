#include "ui/event_loop_sleeper.h"

#include <QGuiApplication>
#include <QTimer>
#include <QtTest>

using namespace orvix;

class EventLoopSleeperTest : public QObject {
    Q_OBJECT
private slots:
    void turnsTheEventLoopUnderTheWaitCursor();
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

QTEST_MAIN(EventLoopSleeperTest)
#include "tst_event_loop_sleeper.moc"
