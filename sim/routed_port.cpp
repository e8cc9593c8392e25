#include "routed_port.h"

namespace orvix::sim {

RoutedPort::RoutedPort(const UnitOptions& options) : simulated_(options)
{
    route(real_);
    route(simulated_);
}

void RoutedPort::route(link::SerialPort& port)
{
    port.setEventHandler([this, &port](link::PortEvent event) {
        if (&port == active_)
            notify(event);
    });
}

link::OpenResult RoutedPort::open(const std::string& name)
{
    active_->close();
    link::SerialPort& chosen = name == kSimulatedPortName ? static_cast<link::SerialPort&>(simulated_) : real_;
    chosen.setReceiveThreshold(active_->receiveThreshold());
    active_ = &chosen;
    return active_->open(name);
}

void RoutedPort::setReceiveThreshold(int bytes)
{
    active_->setReceiveThreshold(bytes);
}

} // namespace orvix::sim
