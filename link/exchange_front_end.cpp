#include "exchange_front_end.h"

namespace orvix::link {

// Gives each exchange outcome its word in the traffic log; the empty view is returned only for a
// value outside the enumeration.
std::string_view outcomeName(ExchangeOutcome outcome)
{
    switch (outcome) {
    case ExchangeOutcome::Passed: return "passed";
    case ExchangeOutcome::Failed: return "failed";
    case ExchangeOutcome::NoReply: return "no reply";
    case ExchangeOutcome::NoPort: return "no port";
    case ExchangeOutcome::PortLost: return "port lost";
    case ExchangeOutcome::Busy: return "busy";
    }
    return {};
}

} // namespace orvix::link
