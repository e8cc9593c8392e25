/*
 * Maps each exchange to its English log name. Each name comes back as a view of its marked
 * literal, which orvixctl translates in its "orvixctl" context.
 */
#include "exchange.h"

#include "text_mark.h"

namespace orvix::unit {

std::string_view exchangeName(Exchange exchange)
{
    switch (exchange) {
    case Exchange::Connect: return ORVIX_TRANSLATE_NOOP("orvixctl", "connect");
    case Exchange::Disconnect: return ORVIX_TRANSLATE_NOOP("orvixctl", "disconnect");
    case Exchange::ReadSettings: return ORVIX_TRANSLATE_NOOP("orvixctl", "read settings");
    case Exchange::WriteSettings: return ORVIX_TRANSLATE_NOOP("orvixctl", "write settings");
    case Exchange::FactoryReset: return ORVIX_TRANSLATE_NOOP("orvixctl", "factory reset");
    case Exchange::StartScan: return ORVIX_TRANSLATE_NOOP("orvixctl", "start scan");
    case Exchange::StopScan: return ORVIX_TRANSLATE_NOOP("orvixctl", "stop scan");
    }
    // An Exchange value outside the seven enumerators can only come from a cast, and it yields an
    // empty view.
    return {};
}

} // namespace orvix::unit
