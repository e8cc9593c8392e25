#include "core_sleeper.h"

#include <QTimer>

namespace orvix::link {

void turnEventLoop(std::chrono::milliseconds interval, QEventLoop::ProcessEventsFlags flags)
{
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    timer.start(interval);
    loop.exec(flags);
}

} // namespace orvix::link
