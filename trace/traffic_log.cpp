/*
 * Turns each link event into one text line in the reused line_ buffer, stamped by clock_, and
 * hands it to the LogWriter through put(). put throws the line away after close() or once the
 * writer has failed, and counts lines the writer refuses. When the writer takes lines again, put
 * first writes a note saying how many were dropped. Failures reach report_ through reportFailure,
 * which reports at most once, and only after the writer yields a reason.
 */
#include "traffic_log.h"

#include "traffic_log_line.h"

namespace orvix::trace {

// clock_ is declared before writer_, so it is already initialised when the writer is built from
// it.
TrafficLog::TrafficLog(std::unique_ptr<LogSink> sink, link::LineClock clock, std::size_t limitBytes)
    : clock_(std::move(clock)), writer_(std::move(sink), clock_, limitBytes)
{
}

TrafficLog::~TrafficLog()
{
    close();
}

void TrafficLog::close()
{
    // This guards repeat calls, such as the destructor's after an explicit close().
    if (closed_)
        return;
    closed_ = true;
    writer_.close();
    // This runs after writer_.close(), so a failure found while writing out what waited is still
    // reported.
    reportFailure();
}

void TrafficLog::opened(const std::string& portName)
{
    const auto now = clock_();
    appendOpenedLine(line_, now, portName);
    put(now);
}

void TrafficLog::closed(bool lost)
{
    const auto now = clock_();
    appendClosedLine(line_, now, lost);
    put(now);
}

void TrafficLog::sent(unit::Block bytes, std::uint8_t code)
{
    const auto now = clock_();
    appendSentLine(line_, now, bytes, code);
    put(now);
}

void TrafficLog::received(unit::Block bytes, const unit::BlockReading& reading)
{
    const auto now = clock_();
    appendReceivedLine(line_, now, bytes, reading);
    put(now);
}

void TrafficLog::discarded(unit::Block bytes, link::DiscardCause cause)
{
    const auto now = clock_();
    appendDiscardedLine(line_, now, bytes, cause);
    put(now);
}

void TrafficLog::exchangeFinished(unit::Exchange exchange, link::ExchangeOutcome outcome)
{
    const auto now = clock_();
    appendExchangeLine(line_, now, exchange, outcome);
    put(now);
}

void TrafficLog::put(std::chrono::microseconds now)
{
    // An empty line_ is what appendDiscardedLine leaves for an empty flush before an exchange, so
    // there is nothing to write.
    if (closed_ || line_.empty()) {
        line_.clear();
        return;
    }
    if (writer_.failed()) {
        line_.clear();
        reportFailure();
        return;
    }
    // The note goes ahead of the current line so the gap shows where it happened. If the writer
    // refuses the note too, the count stays.
    if (dropped_ > 0) {
        std::string note;
        appendDroppedLine(note, now, dropped_);
        if (writer_.add(now, note))
            dropped_ = 0;
    }
    // While an older count is pending, the line is counted without being offered, so no line
    // appears after a gap that is not yet reported. For example, with dropped_ at 3 and the note
    // refused, it becomes 4.
    if (dropped_ > 0 || !writer_.add(now, line_))
        ++dropped_;
    line_.clear();
    // A failure found while this line was added is told at once.
    if (writer_.failed())
        reportFailure();
}

void TrafficLog::reportFailure()
{
    if (reported_)
        return;
    // reported_ is set only when a reason was taken, so a call before any failure leaves the
    // report for a later call.
    if (std::optional<std::string> why = writer_.takeFailure()) {
        reported_ = true;
        // With no receiver set, the reason is still consumed and counts as reported.
        if (report_)
            report_(*why);
    }
}

} // namespace orvix::trace
