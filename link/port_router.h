#pragma once

#include "port.h"

namespace orvix::link {

// One port in front of several: open() picks the one for the name, and
// everything else goes to the port last picked. Events of that port pass
// through; the others' are dropped.
class PortRouter : public SerialPort {
public:
    OpenResult open(const std::string& name) final;
    void close() final { active_->close(); }
    bool isOpen() const final { return active_->isOpen(); }

    std::size_t bytesWaiting() final { return active_->bytesWaiting(); }
    void discardWaiting() final { active_->discardWaiting(); }
    std::vector<std::uint8_t> readAll() final { return active_->readAll(); }
    void write(std::span<const std::uint8_t> bytes) final { active_->write(bytes); }

    void setReceiveThreshold(int bytes) final { active_->setReceiveThreshold(bytes); }
    int receiveThreshold() const final { return active_->receiveThreshold(); }

protected:
    PortRouter() = default;
    // Each port a name can lead to, from the constructor; the first is picked until an open.
    void route(SerialPort& port);
    virtual SerialPort& portFor(const std::string& name) = 0;

private:
    SerialPort* active_ = nullptr;
};

} // namespace orvix::link
