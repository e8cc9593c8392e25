#pragma once

#include <chrono>
#include <functional>

namespace orvix::link {

// How often a wait looks whether what it waits for has come.
inline constexpr std::chrono::milliseconds kReadyLookStep{2};

// The exchanges' blocking wait. The window's sleeper keeps the event loop
// turning (the port only sees bytes while it does); tests advance a fake clock.
class Sleeper {
public:
    virtual ~Sleeper() = default;
    virtual void sleep(std::chrono::milliseconds interval) = 0;
    // The interval, or less: ends once `ready` holds, looked at every
    // kReadyLookStep. A sleeper that cannot look meanwhile sleeps it all.
    virtual void sleepUntil(std::chrono::milliseconds interval, const std::function<bool()>& ready)
    {
        (void)ready;
        sleep(interval);
    }
};

} // namespace orvix::link
