#pragma once

#include "exchange_front_end.h"
#include "unit/block_reading.h"
#include "unit/frames.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace orvix::link {

// Why waiting bytes were thrown away unread.
enum class DiscardCause : std::uint8_t {
    ExchangeFlush,          // before each attempt of an exchange
    ReceiveOverrun,         // the port lost bytes
    ReceiveBufferOverflow,  // too much waited unread
};

// Monotonic time for line observers, in microseconds from any origin; tests
// pass a fake one.
using LineClock = std::function<std::chrono::microseconds()>;
inline std::chrono::microseconds steadyLineTime()
{
    return std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
}

// Everything said on the line while a DeviceLink runs it, and what the link
// made of it: the traffic log and the line counters listen here. Calls come
// on the thread that drives the link, in line order, and must not block.
class LineObserver {
public:
    virtual ~LineObserver() = default;

    virtual void opened(const std::string& /*portName*/) {}
    // By the console or the tool (`lost` false), or because the device went away.
    virtual void closed(bool /*lost*/) {}
    // A console frame written; `code` is its command byte.
    virtual void sent(unit::Block /*bytes*/, std::uint8_t /*code*/) {}
    // A block read from the line.
    virtual void received(unit::Block /*bytes*/, const unit::BlockReading& /*reading*/) {}
    // Waiting bytes thrown away unread; `bytes` may be empty.
    virtual void discarded(unit::Block /*bytes*/, DiscardCause) {}
    // An exchange's closing outcome.
    virtual void exchangeFinished(unit::Exchange, ExchangeOutcome) {}
};

} // namespace orvix::link
