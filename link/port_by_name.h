#pragma once

#include "network_port.h"
#include "port_router.h"
#include "qt_serial_port.h"

namespace orvix::link {

// The programs' port: a network port name (rfc2217://, tcp://) opens the
// line through a serial device server, any other name a local serial port.
class PortByName final : public PortRouter {
public:
    explicit PortByName(ConnectWait& wait);

protected:
    SerialPort& portFor(const std::string& name) override;

private:
    QtSerialPort local_;
    NetworkPort network_;
};

} // namespace orvix::link
