/*
 * Routes PortByName: the constructor and add() hook each line's events through a filter that lets
 * only the active line's pass, portFor() picks a line by name, and open() switches lines.
 */
#include "port_by_name.h"

namespace orvix::link {

PortByName::PortByName(ConnectWait& wait) : network_(wait)
{
    passEventsOf(local_);
    passEventsOf(network_);
}

void PortByName::add(Claim claims, std::unique_ptr<Port> port)
{
    passEventsOf(*port);
    added_.push_back({std::move(claims), std::move(port)});
}

void PortByName::passEventsOf(Port& port)
{
    port.setEventHandler([this, &port](PortEvent event) {
        if (&port == active_)
            notify(event);
    });
}

Port& PortByName::portFor(const std::string& name)
{
    for (const Added& added : added_) {
        if (added.claims(name))
            return *added.port;
    }
    if (hasNetworkScheme(name))
        return network_;
    return local_;
}

OpenResult PortByName::open(const std::string& name)
{
    // The previous line is closed and its threshold carried over before switching; active_ moves
    // to the chosen line even when its open fails.
    active_->close();
    Port& chosen = portFor(name);
    chosen.setReceiveThreshold(active_->receiveThreshold());
    active_ = &chosen;
    return active_->open(name);
}

} // namespace orvix::link
