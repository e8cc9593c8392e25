#pragma once

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace orvix::trace {

// Where a log's text ends up; only its writer thread calls it.
class LogSink {
public:
    virtual ~LogSink() = default;
    // Writes all of `text`; what went wrong, or nothing.
    virtual std::optional<std::string> write(std::string_view text) = 0;
};

// A file, created or emptied. The writer buffers, so every write goes
// straight to the system: what was handed over is in the file.
class LogFile final : public LogSink {
public:
    // Nothing, and `error` says why, when the file cannot be opened for writing.
    static std::unique_ptr<LogFile> open(const std::string& path, std::string& error);
    ~LogFile() override;
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    std::optional<std::string> write(std::string_view text) override;

private:
    explicit LogFile(std::FILE* file) : file_(file) {}
    std::FILE* file_;
};

} // namespace orvix::trace
