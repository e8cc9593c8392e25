#pragma once

#include <chrono>

namespace orvix::link {

// The exchanges' blocking wait. The window's sleeper keeps the event loop
// turning (the port only sees bytes while it does); tests advance a fake clock.
class Sleeper {
public:
    virtual ~Sleeper() = default;
    virtual void sleep(std::chrono::milliseconds interval) = 0;
};

} // namespace orvix::link
