#pragma once

#include "sleeper.h"

#include <QEventLoop>

namespace orvix::link {

// Turns the event loop for the interval, timed by a precise timer, so the
// serial port takes in the reply meanwhile.
void turnEventLoop(std::chrono::milliseconds interval,
                   QEventLoop::ProcessEventsFlags flags = QEventLoop::AllEvents);

// The exchanges' wait without a window. Needs only a QCoreApplication, so the
// command-line tool uses it; the window's sleeper adds the wait cursor and
// holds back input.
class CoreSleeper final : public Sleeper {
public:
    void sleep(std::chrono::milliseconds interval) override { turnEventLoop(interval); }
};

} // namespace orvix::link
