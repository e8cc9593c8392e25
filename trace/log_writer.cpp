#include "log_writer.h"

#include <algorithm>
#include <cstdio>

namespace orvix::trace {

namespace {

// Room for a few seconds of a line-rate stream, its pages touched now: a
// backlog that grows while the disk stalls then costs the line thread
// neither a reallocation nor a page fault.
void prepare(std::string& buffer)
{
    buffer.resize(256 * 1024);
    buffer.clear();
}

} // namespace

LogWriter::LogWriter(std::unique_ptr<LogSink> sink, link::LineClock clock, std::size_t limitBytes)
    : sink_(std::move(sink)), clock_(std::move(clock)), limit_(limitBytes), rule_(clock_())
{
    prepare(waiting_);
    thread_ = std::thread([this] { runUntilDone(); });
}

LogWriter::~LogWriter()
{
    close();
}

bool LogWriter::add(std::chrono::microseconds now, std::string_view text)
{
    bool wake = false;
    {
        const std::lock_guard lock(mutex_);
        if (closing_ || failure_ || waiting_.size() + text.size() > limit_)
            return false;
        // An empty buffer has the writer asleep without a time limit.
        const bool wasEmpty = waiting_.empty();
        waiting_ += text;
        latestStamp_ = std::max(latestStamp_, now);
        if (!wakeAsked_ && (wasEmpty || rule_.due(now, waiting_.size())))
            wake = wakeAsked_ = true;
    }
    if (wake)
        wake_.notify_one();
    return true;
}

void LogWriter::close(std::chrono::milliseconds deadline)
{
    {
        std::unique_lock lock(mutex_);
        closing_ = true;
        wake_.notify_all();
        if (!wake_.wait_for(lock, deadline, [this] { return finished_; })) {
            abandoned_ = true;
            closeDeadline_ = deadline;
            sink_->abandon();
        }
    }
    if (thread_.joinable())
        thread_.join();
}

std::optional<std::string> LogWriter::takeFailure()
{
    const std::lock_guard lock(mutex_);
    if (!failure_ || failureTaken_)
        return std::nullopt;
    failureTaken_ = true;
    return failure_;
}

void LogWriter::runUntilDone()
{
    run();
    {
        const std::lock_guard lock(mutex_);
        finished_ = true;
    }
    wake_.notify_all();
}

void LogWriter::run()
{
    // Swapped with the waiting text, so that both buffers keep their room.
    std::string writing;
    prepare(writing);
    std::unique_lock lock(mutex_);
    for (;;) {
        wakeAsked_ = false;
        // A line's stamp came from the same clock, so the clock is at least there.
        const std::chrono::microseconds now = std::max(clock_(), latestStamp_);
        if (closing_ || rule_.due(now, waiting_.size())) {
            if (waiting_.empty())
                return;  // closing, with everything written
            writing.swap(waiting_);
            rule_.handedOver(now);
            lock.unlock();
            std::size_t written = 0;
            std::optional<std::string> failure = sink_->write(writing, written);
            lock.lock();
            if (failure && abandoned_) {
                const auto unwritten = std::count(writing.begin() + static_cast<std::ptrdiff_t>(written),
                                                  writing.end(), '\n') +
                                       std::count(waiting_.begin(), waiting_.end(), '\n');
                char why[96];
                std::snprintf(why, sizeof why, "it took nothing in the %.1f s given at the end; %td lines not written",
                              std::chrono::duration<double>(closeDeadline_).count(), unwritten);
                failure = why;
            }
            writing.clear();
            if (failure) {
                failure_ = std::move(failure);
                waiting_.clear();
                failed_.store(true, std::memory_order_release);
                return;
            }
            continue;
        }
        if (waiting_.empty())
            wake_.wait(lock);
        else
            wake_.wait_for(lock, rule_.untilDue(now));
    }
}

} // namespace orvix::trace
