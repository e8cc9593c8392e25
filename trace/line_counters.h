#pragma once

#include "link/line_observer.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace orvix::trace {

// The line's counters at one moment, for the "Line" window and orvixctl.
struct LineCounts {
    // Every byte taken from the line, whether read or thrown away unread.
    std::uint64_t bytesIn = 0;
    std::uint64_t bytesOut = 0;
    std::uint64_t statusFrames = 0;
    std::uint64_t scanPoints = 0;
    // Stretches of blocks that were not read as a frame, and their bytes.
    std::uint64_t unreadStretches = 0;
    std::uint64_t unreadBytes = 0;
    std::uint64_t receiveOverruns = 0;
    std::uint64_t receiveOverflows = 0;
    // A reply that passed; failed counts a failed test and a missing or lost reply.
    std::uint64_t exchangesPassed = 0;
    std::uint64_t exchangesFailed = 0;
    // Since the last status frame, scan point or passing reply; none before the first.
    std::optional<std::chrono::microseconds> lastFrameAge;
    friend bool operator==(const LineCounts&, const LineCounts&) = default;
};

// Keeps the counters of one connection: they start from zero each time the
// port opens and keep their values after it closes.
class LineCounters final : public link::LineObserver {
public:
    explicit LineCounters(link::LineClock clock = link::steadyLineTime);

    LineCounts snapshot() const;

    void opened(const std::string& portName) override;
    void sent(unit::Block bytes, std::uint8_t code) override;
    void received(unit::Block bytes, const unit::BlockReading& reading) override;
    void discarded(unit::Block bytes, link::DiscardCause cause) override;
    void exchangeFinished(unit::Exchange exchange, link::ExchangeOutcome outcome) override;

private:
    link::LineClock clock_;
    LineCounts counts_;
    std::optional<std::chrono::microseconds> lastFrameAt_;
};

// One "Name: value" line per counter, each ending in a newline.
std::string lineCountsText(const LineCounts& counts);

} // namespace orvix::trace
