/*
 * Waits by turning the event loop without user input while a wait cursor shows; sleep is
 * sleepUntil with an empty std::function as its ready test.
 */
#include "event_loop_sleeper.h"

#include "link/core_sleeper.h"

#include <QCursor>
#include <QGuiApplication>

namespace orvix::ui {

void EventLoopSleeper::sleep(std::chrono::milliseconds interval)
{
    sleepUntil(interval, {});
}

void EventLoopSleeper::sleepUntil(std::chrono::milliseconds interval, const std::function<bool()>& ready)
{
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    link::turnEventLoop(interval, QEventLoop::ExcludeUserInputEvents, ready);
    QGuiApplication::restoreOverrideCursor();
}

} // namespace orvix::ui
