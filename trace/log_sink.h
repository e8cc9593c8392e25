#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace orvix::trace {

// Where a log's text ends up; only its writer thread calls write().
class LogSink {
public:
    virtual ~LogSink() = default;
    // Writes all of `text`; what went wrong, or nothing. `written` says how
    // much of it went out.
    virtual std::optional<std::string> write(std::string_view text, std::size_t& written) = 0;
    // From another thread: a write that waits for room gives up at once, and
    // so does every later one.
    virtual void abandon() {}
};

// A file, created or emptied. The writer buffers, so every write goes
// straight to the system: what was handed over is in the file. A pipe whose
// reader stops reading makes a write wait until there is room or abandon().
class LogFile final : public LogSink {
public:
    // Nothing, and `error` says why, when the file cannot be opened for
    // writing; a pipe that nobody reads is refused at once, not waited on.
    static std::unique_ptr<LogFile> open(const std::string& path, std::string& error);
    ~LogFile() override;
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    std::optional<std::string> write(std::string_view text, std::size_t& written) override;
    void abandon() override;

private:
    LogFile(int fd, int wakeFd) : fd_(fd), wakeFd_(wakeFd) {}
    int fd_;
    // What abandon() makes readable: an eventfd on POSIX. On Windows a write
    // to a file never waits for room, and this stays -1.
    int wakeFd_;
};

} // namespace orvix::trace
