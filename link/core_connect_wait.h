#pragma once

#include "connect_wait.h"

class QEventLoop;

namespace orvix::link {

// A network port's wait without a window: the event loop turns until the
// attempt is over. Needs only a QCoreApplication; nobody can cancel.
class CoreConnectWait final : public ConnectWait {
public:
    bool wait(const std::string& portName) override;
    void settled() override;

private:
    QEventLoop* loop_ = nullptr;
};

} // namespace orvix::link
