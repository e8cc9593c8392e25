#include "exchange.h"

namespace orvix::unit {

std::string_view exchangeName(Exchange exchange)
{
    switch (exchange) {
    case Exchange::Connect: return "connect";
    case Exchange::Disconnect: return "disconnect";
    case Exchange::ReadSettings: return "read settings";
    case Exchange::WriteSettings: return "write settings";
    case Exchange::FactoryReset: return "factory reset";
    case Exchange::StartScan: return "start scan";
    case Exchange::StopScan: return "stop scan";
    }
    return {};
}

} // namespace orvix::unit
