#pragma once

#include "simulated_port.h"

#include "link/qt_serial_port.h"
#include "link/serial_port.h"

namespace orvix::sim {

// The console's port when it runs with a simulated unit: kSimulatedPortName
// opens the unit in this process, every other name a real serial port, so
// both can sit in one port list. Events of whichever is open pass through.
class RoutedPort final : public link::SerialPort {
public:
    explicit RoutedPort(const UnitOptions& options = {});

    link::OpenResult open(const std::string& name) override;
    void close() override { active_->close(); }
    bool isOpen() const override { return active_->isOpen(); }

    std::size_t bytesWaiting() override { return active_->bytesWaiting(); }
    void discardWaiting() override { active_->discardWaiting(); }
    std::vector<std::uint8_t> readAll() override { return active_->readAll(); }
    void write(std::span<const std::uint8_t> bytes) override { active_->write(bytes); }

    void setReceiveThreshold(int bytes) override;
    int receiveThreshold() const override { return active_->receiveThreshold(); }

private:
    void route(link::SerialPort& port);

    link::QtSerialPort real_;
    SimulatedPort simulated_;
    link::SerialPort* active_ = &real_;
};

} // namespace orvix::sim
