/*
 * Waits by running a nested event loop until a single-shot precise timer quits it: painting and
 * timers go on, user input is held back, and a wait cursor shows meanwhile.
 */
#include "event_loop_sleeper.h"

#include <QCursor>
#include <QEventLoop>
#include <QGuiApplication>
#include <QTimer>

namespace orvix::console {

void EventLoopSleeper::sleep(std::chrono::milliseconds interval)
{
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    timer.start(interval);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    QGuiApplication::restoreOverrideCursor();
}

} // namespace orvix::console
