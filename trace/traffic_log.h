#pragma once

#include "link/line_observer.h"
#include "log_writer.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace orvix::trace {

// `--log FILE`: every write and read on the line, one line each, with what
// the link made of it (see traffic_log_line.h), handed to a LogWriter so that
// the line never waits on the disk. Lines the writer has no room for are
// counted and the count is logged once there is room again. When the disk
// fails, the log stops: the front end is told once, on the link's thread
// (at the next line, or at close() at the latest), and the link goes on.
class TrafficLog final : public link::LineObserver {
public:
    using StopReport = std::function<void(const std::string& why)>;

    explicit TrafficLog(std::unique_ptr<LogSink> sink, link::LineClock clock = link::steadyLineTime,
                        std::size_t limitBytes = LogWriter::kDefaultLimit);
    ~TrafficLog() override;
    TrafficLog(const TrafficLog&) = delete;
    TrafficLog& operator=(const TrafficLog&) = delete;

    // Who hears that the log stopped; may be changed at any time on the link's thread.
    void onStop(StopReport report) { report_ = std::move(report); }
    // Writes out what waits and stops; lines after it are dropped. The report,
    // if the disk failed and nobody was told yet, comes here.
    void close();

    void opened(const std::string& portName) override;
    void closed(bool lost) override;
    void sent(unit::Block bytes, std::uint8_t code) override;
    void received(unit::Block bytes, const unit::BlockReading& reading) override;
    void discarded(unit::Block bytes, link::DiscardCause cause) override;
    void exchangeFinished(unit::Exchange exchange, link::ExchangeOutcome outcome) override;

private:
    // Takes the line built in line_ at `now`.
    void put(std::chrono::microseconds now);
    void reportFailure();

    link::LineClock clock_;
    LogWriter writer_;
    std::string line_;  // reused, so that a line costs no allocation
    std::size_t dropped_ = 0;
    bool closed_ = false;
    bool reported_ = false;
    StopReport report_;
};

} // namespace orvix::trace
