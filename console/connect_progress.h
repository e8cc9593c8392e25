#pragma once

#include "link/connect_wait.h"

#include <chrono>

class QEventLoop;

namespace orvix::console {

// A network port's wait in the console. The event loop keeps turning, so
// the windows keep painting. For a first moment clicks and keys are held
// back, as during an exchange: a server nearby has usually answered by then.
// After it a box over the windows says where the console is connecting to,
// with a Cancel.
class ConnectProgress final : public link::ConnectWait {
public:
    static constexpr std::chrono::milliseconds kQuietWait{300};

    bool wait(const std::string& portName) override;
    void settled() override;

private:
    QEventLoop* loop_ = nullptr;
    bool settled_ = false;
};

} // namespace orvix::console
