/*
 * Routes PortRouter: route() registers each target behind a filter that passes only the active
 * one's events, and open() switches targets.
 */
#include "port_router.h"

namespace orvix::link {

void PortRouter::route(SerialPort& port)
{
    // route() must run at least once before open(), which dereferences active_.
    if (!active_)
        active_ = &port;
    port.setEventHandler([this, &port](PortEvent event) {
        if (&port == active_)
            notify(event);
    });
}

OpenResult PortRouter::open(const std::string& name)
{
    active_->close();
    SerialPort& chosen = portFor(name);
    chosen.setReceiveThreshold(active_->receiveThreshold());
    active_ = &chosen;
    return active_->open(name);
}

} // namespace orvix::link
