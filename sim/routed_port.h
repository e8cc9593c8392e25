#pragma once

#include "simulated_port.h"

#include "link/port_by_name.h"
#include "link/port_router.h"

namespace orvix::sim {

// The programs' port when they run with a simulated unit: kSimulatedPortName
// opens the unit in this process, every other name a real port (serial or
// network), so both can sit in one port list.
class RoutedPort final : public link::PortRouter {
public:
    explicit RoutedPort(link::ConnectWait& wait, const UnitOptions& options = {});

protected:
    link::SerialPort& portFor(const std::string& name) override;

private:
    link::PortByName real_;
    SimulatedPort simulated_;
};

} // namespace orvix::sim
