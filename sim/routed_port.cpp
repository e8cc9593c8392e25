/*
 * Hands both ports to route(), then picks the simulated one by its exact name and the real one for
 * any other name.
 */
#include "routed_port.h"

namespace orvix::sim {

RoutedPort::RoutedPort(link::ConnectWait& wait, const UnitOptions& options) : real_(wait), simulated_(options)
{
    route(real_);
    route(simulated_);
}

link::SerialPort& RoutedPort::portFor(const std::string& name)
{
    if (name == kSimulatedPortName)
        return simulated_;
    return real_;
}

} // namespace orvix::sim
