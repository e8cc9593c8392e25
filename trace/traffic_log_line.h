#pragma once

#include "link/exchange_front_end.h"
#include "unit/frames.h"
#include "link/line_observer.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace orvix::trace {

// The traffic log's lines. Each is
//   <stamp> <out|in> <bytes> <meaning>     a write or a read, bytes in hex
//   <stamp> -- <event>                     what the link did besides
// with the stamp in microseconds of a monotonic clock. Each call appends one
// whole line, newline included, to `out`, so that a caller can reuse its buffer.
using LineStamp = std::chrono::microseconds;

// A console frame written: the command its code names.
void appendSentLine(std::string& out, LineStamp stamp, unit::Block bytes, std::uint8_t code);
// A block read: its parts in line order, comma-separated.
void appendReceivedLine(std::string& out, LineStamp stamp, unit::Block bytes, const unit::BlockReading& reading);
// Waiting bytes thrown away unread. A flush before an exchange that found
// nothing appends nothing: it happens before every attempt.
void appendDiscardedLine(std::string& out, LineStamp stamp, unit::Block bytes, link::DiscardCause cause);

void appendOpenedLine(std::string& out, LineStamp stamp, std::string_view portName);
void appendClosedLine(std::string& out, LineStamp stamp, bool lost);
void appendExchangeLine(std::string& out, LineStamp stamp, unit::Exchange exchange, link::ExchangeOutcome outcome);
// Lines the log had no room for, left out before this point.
void appendDroppedLine(std::string& out, LineStamp stamp, std::size_t lines);

} // namespace orvix::trace
