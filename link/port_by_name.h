#pragma once

#include "network_port.h"
#include "port.h"
#include "qt_serial_port.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace orvix::link {

// The programs' port: open() picks the line a name leads to and everything
// else goes to the line last picked, whose events alone pass through. A
// network port name (rfc2217://, tcp://) leads through a serial device
// server, any other name to a local serial port; a program may add lines of
// its own for the names they claim, such as the simulated unit.
class PortByName final : public Port {
public:
    using Claim = std::function<bool(const std::string& name)>;

    explicit PortByName(ConnectWait& wait);

    // Names that `claims` accepts open `port`, ahead of the network and the
    // local ones.
    void add(Claim claims, std::unique_ptr<Port> port);

    OpenResult open(const std::string& name) override;
    void close() override { active_->close(); }
    bool isOpen() const override { return active_->isOpen(); }

    std::size_t bytesWaiting() override { return active_->bytesWaiting(); }
    void discardWaiting() override { active_->discardWaiting(); }
    std::vector<std::uint8_t> readAll() override { return active_->readAll(); }
    void write(std::span<const std::uint8_t> bytes) override { active_->write(bytes); }

    void setReceiveThreshold(int bytes) override { active_->setReceiveThreshold(bytes); }
    int receiveThreshold() const override { return active_->receiveThreshold(); }

private:
    struct Added {
        Claim claims;
        std::unique_ptr<Port> port;
    };

    void passEventsOf(Port& port);
    Port& portFor(const std::string& name);

    QtSerialPort local_;
    NetworkPort network_;
    std::vector<Added> added_;
    Port* active_ = &local_;
};

} // namespace orvix::link
