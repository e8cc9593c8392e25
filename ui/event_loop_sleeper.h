#pragma once

#include "link/sleeper.h"

namespace orvix::ui {

// The exchanges' wait in the program: the event loop keeps turning, so the
// port sees the reply and the windows keep painting, while clicks and keys are
// held back until the exchange is over. The wait cursor shows meanwhile.
class EventLoopSleeper final : public link::Sleeper {
public:
    void sleep(std::chrono::milliseconds interval) override;
    void sleepUntil(std::chrono::milliseconds interval, const std::function<bool()>& ready) override;
};

} // namespace orvix::ui
