#pragma once

#include "flush_rule.h"
#include "link/line_observer.h"
#include "log_sink.h"

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

namespace orvix::trace {

// Text handed to a sink by a thread of its own, so that whoever adds text
// never waits on the disk: add() only appends to a buffer, and wakes the
// writer when FlushRule says the text is due (the writer also wakes by
// itself when it is). The buffer is bounded: while the sink stalls, text
// beyond the limit is refused rather than kept. The first failed write stops
// the writer for good; everything after it is refused. Closing waits for the
// last text only so long: a sink that takes nothing (a pipe nobody reads) is
// then abandoned, and the failure counts the lines not written.
class LogWriter {
public:
    static constexpr std::size_t kDefaultLimit = 4 * 1024 * 1024;
    static constexpr std::chrono::milliseconds kCloseDeadline{2000};

    // `clock` drives the flush rule, on both threads.
    LogWriter(std::unique_ptr<LogSink> sink, link::LineClock clock, std::size_t limitBytes = kDefaultLimit);
    ~LogWriter();
    LogWriter(const LogWriter&) = delete;
    LogWriter& operator=(const LogWriter&) = delete;

    // False, with nothing kept, when the buffer has no room for `text`, the
    // writer has failed or it is closed. `now` is the clock's time.
    bool add(std::chrono::microseconds now, std::string_view text);
    // Hands over what waits, stops the thread and waits for it, abandoning
    // the sink after `deadline`. Idempotent.
    void close(std::chrono::milliseconds deadline = kCloseDeadline);

    bool failed() const { return failed_.load(std::memory_order_acquire); }
    // Why the sink failed, the first time it is asked after the failure.
    std::optional<std::string> takeFailure();

private:
    void run();
    void runUntilDone();

    std::unique_ptr<LogSink> sink_;
    link::LineClock clock_;
    const std::size_t limit_;

    std::mutex mutex_;
    std::condition_variable wake_;
    std::string waiting_;          // guarded by mutex_
    FlushRule rule_;               // guarded by mutex_
    std::chrono::microseconds latestStamp_{0};  // the latest add()'s `now`; guarded by mutex_
    bool wakeAsked_ = false;       // since the writer last looked; guarded by mutex_
    bool closing_ = false;         // guarded by mutex_
    bool finished_ = false;        // the thread is done; guarded by mutex_
    bool abandoned_ = false;       // guarded by mutex_
    std::chrono::milliseconds closeDeadline_{0};  // guarded by mutex_
    std::optional<std::string> failure_;  // guarded by mutex_
    bool failureTaken_ = false;    // guarded by mutex_
    std::atomic<bool> failed_{false};
    std::thread thread_;
};

} // namespace orvix::trace
