#pragma once

#include "link/sleeper.h"

namespace orvix::cli {

// The exchanges' wait without a window: the event loop turns for the
// interval, timed by a precise timer, so the serial port takes in the reply
// meanwhile. Needs only a QCoreApplication.
class CoreSleeper final : public link::Sleeper {
public:
    void sleep(std::chrono::milliseconds interval) override;
};

} // namespace orvix::cli
