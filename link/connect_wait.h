#pragma once

#include <string>

namespace orvix::link {

// How a network port waits for its connection without holding up its
// program: the event loop turns meanwhile, so the port sees the server's
// answer. The console shows the wait with a Cancel; the command-line tool
// only turns its loop.
class ConnectWait {
public:
    virtual ~ConnectWait() = default;
    // Returns once settled() is called (true) or the user gives up (false).
    virtual bool wait(const std::string& portName) = 0;
    // The attempt has ended, either way.
    virtual void settled() = 0;
};

} // namespace orvix::link
