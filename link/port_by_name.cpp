#include "port_by_name.h"

namespace orvix::link {

PortByName::PortByName(ConnectWait& wait) : network_(wait)
{
    route(local_);
    route(network_);
}

SerialPort& PortByName::portFor(const std::string& name)
{
    if (hasNetworkScheme(name))
        return network_;
    return local_;
}

} // namespace orvix::link
