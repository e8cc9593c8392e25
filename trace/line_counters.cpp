/*
 * Counts the traffic of one connection as a link observer. opened() clears every counter, and
 * sent(), received() and discarded() add bytes. received() also sorts each part of its reading by
 * kind, and exchangeFinished() tallies outcomes. A block that yields a frame stamps the clock, and
 * snapshot() turns that stamp into an age. lineCountsText() formats a snapshot.
 */
#include "line_counters.h"

#include <cstdio>
#include <utility>

namespace orvix::trace {

LineCounters::LineCounters(link::LineClock clock) : clock_(std::move(clock)) {}

LineCounts LineCounters::snapshot() const
{
    LineCounts counts = counts_;
    // The age is computed at the moment of the snapshot, so it keeps growing between frames.
    if (lastFrameAt_)
        counts.lastFrameAge = clock_() - *lastFrameAt_;
    return counts;
}

void LineCounters::opened(const std::string& /*portName*/)
{
    // Counters are cleared only here, so after a close they still show the last connection's
    // values.
    counts_ = {};
    lastFrameAt_.reset();
}

void LineCounters::sent(unit::Block bytes, std::uint8_t /*code*/)
{
    counts_.bytesOut += bytes.size();
}

void LineCounters::received(unit::Block bytes, const unit::BlockReading& reading)
{
    counts_.bytesIn += bytes.size();
    // The time is stamped once after the loop, however many frames the block held.
    bool frameRead = false;
    for (const unit::BlockPart& part : reading) {
        switch (part.kind) {
        case unit::BlockPart::Kind::StatusFrame:
            ++counts_.statusFrames;
            frameRead = true;
            break;
        case unit::BlockPart::Kind::ScanPoint:
            ++counts_.scanPoints;
            frameRead = true;
            break;
        case unit::BlockPart::Kind::Reply:
            // A reply that fails its test is most likely not a reply at all.
            frameRead = frameRead || part.passed;
            break;
        // A held part is neither a frame nor unread, so it changes no counter.
        case unit::BlockPart::Kind::Held:
            break;
        case unit::BlockPart::Kind::NotAFrame:
            ++counts_.unreadStretches;
            counts_.unreadBytes += part.size;
            break;
        }
    }
    if (frameRead)
        lastFrameAt_ = clock_();
}

void LineCounters::discarded(unit::Block bytes, link::DiscardCause cause)
{
    // Bytes thrown away unread still count as taken from the line.
    counts_.bytesIn += bytes.size();
    if (cause == link::DiscardCause::ReceiveOverrun)
        ++counts_.receiveOverruns;
    else if (cause == link::DiscardCause::ReceiveBufferOverflow)
        ++counts_.receiveOverflows;
}

void LineCounters::exchangeFinished(unit::Exchange /*exchange*/, link::ExchangeOutcome outcome)
{
    switch (outcome) {
    case link::ExchangeOutcome::Passed:
        ++counts_.exchangesPassed;
        break;
    case link::ExchangeOutcome::Failed:
    case link::ExchangeOutcome::NoReply:
    case link::ExchangeOutcome::PortLost:
        ++counts_.exchangesFailed;
        break;
    // These two outcomes count as neither passed nor failed.
    case link::ExchangeOutcome::NoPort:
    case link::ExchangeOutcome::Busy:
        break;  // nothing went over the line
    }
}

namespace {

std::string counted(std::uint64_t count, const char* one, const char* many)
{
    // Picks singular only for exactly one. For example, 1 gives "1 byte" and 0 gives "0 bytes".
    return std::to_string(count) + ' ' + (count == 1 ? one : many);
}

} // namespace

std::string lineCountsText(const LineCounts& counts)
{
    std::string text;
    const auto line = [&text](const char* name, std::uint64_t value) {
        text += name;
        text += ": ";
        text += std::to_string(value);
        text += '\n';
    };
    line("Bytes in", counts.bytesIn);
    line("Bytes out", counts.bytesOut);
    line("Status frames", counts.statusFrames);
    line("Scan points", counts.scanPoints);
    text += "Not read as a frame: " + counted(counts.unreadBytes, "byte", "bytes") + " in " +
            counted(counts.unreadStretches, "stretch", "stretches") + '\n';
    line("Receive overruns", counts.receiveOverruns);
    line("Receive overflows", counts.receiveOverflows);
    line("Exchanges passed", counts.exchangesPassed);
    line("Exchanges failed", counts.exchangesFailed);
    text += "Last frame's age: ";
    if (counts.lastFrameAge) {
        // For example, 1500000 µs prints as "1.5 s".
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%.1f s",
                      std::chrono::duration<double>(*counts.lastFrameAge).count());
        text += seconds;
    } else {
        text += "none yet";
    }
    text += '\n';
    return text;
}

} // namespace orvix::trace
