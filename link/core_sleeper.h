#pragma once

#include "sleeper.h"

#include <QEventLoop>

#include <functional>

namespace orvix::link {

// Turns the event loop for the interval, timed by a precise timer, so the
// serial port takes in the reply meanwhile; with `ready`, stops as soon as it
// holds, looked at every kReadyLookStep.
void turnEventLoop(std::chrono::milliseconds interval,
                   QEventLoop::ProcessEventsFlags flags = QEventLoop::AllEvents,
                   const std::function<bool()>& ready = {});

// The exchanges' wait without a window. Needs only a QCoreApplication, so the
// command-line tool uses it; the window's sleeper adds the wait cursor and
// holds back input.
class CoreSleeper final : public Sleeper {
public:
    void sleep(std::chrono::milliseconds interval) override { turnEventLoop(interval); }
    void sleepUntil(std::chrono::milliseconds interval, const std::function<bool()>& ready) override
    {
        turnEventLoop(interval, QEventLoop::AllEvents, ready);
    }
};

} // namespace orvix::link
