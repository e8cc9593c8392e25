#include "core_sleeper.h"

#include <QEventLoop>
#include <QTimer>

namespace orvix::link {

void CoreSleeper::sleep(std::chrono::milliseconds interval)
{
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    timer.start(interval);
    loop.exec();
}

} // namespace orvix::link
