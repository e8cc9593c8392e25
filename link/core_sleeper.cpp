#include "core_sleeper.h"

#include <QTimer>

namespace orvix::link {

void turnEventLoop(std::chrono::milliseconds interval, QEventLoop::ProcessEventsFlags flags,
                   const std::function<bool()>& ready)
{
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    // The whole interval stays on its own timer, so looking does not stretch it.
    QTimer look;
    look.setTimerType(Qt::PreciseTimer);
    if (ready) {
        QObject::connect(&look, &QTimer::timeout, &loop, [&] {
            if (ready())
                loop.quit();
        });
        look.start(kReadyLookStep);
    }
    timer.start(interval);
    loop.exec(flags);
}

} // namespace orvix::link
