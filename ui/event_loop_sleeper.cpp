#include "event_loop_sleeper.h"

#include "link/core_sleeper.h"

#include <QCursor>
#include <QGuiApplication>

namespace orvix::ui {

void EventLoopSleeper::sleep(std::chrono::milliseconds interval)
{
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    link::turnEventLoop(interval, QEventLoop::ExcludeUserInputEvents);
    QGuiApplication::restoreOverrideCursor();
}

} // namespace orvix::ui
