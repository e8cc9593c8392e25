#pragma once

#include "sleeper.h"

namespace orvix::link {

// The exchanges' wait without a window: the event loop turns for the
// interval, timed by a precise timer, so the serial port takes in the reply
// meanwhile. Needs only a QCoreApplication, so the command-line tool uses
// it; the window's sleeper adds the wait cursor and holds back input.
class CoreSleeper final : public Sleeper {
public:
    void sleep(std::chrono::milliseconds interval) override;
};

} // namespace orvix::link
