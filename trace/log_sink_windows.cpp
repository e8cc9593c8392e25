#include "log_sink.h"

#include "files/open_file.h"

#include <cerrno>
#include <cstring>

namespace orvix::trace {

std::unique_ptr<LogFile> LogFile::open(const std::string& path, std::string& error)
{
    const int fd = files::openForReplacing(path);
    if (fd < 0) {
        error = std::strerror(errno);
        return nullptr;
    }
    return std::unique_ptr<LogFile>(new LogFile(fd, -1));
}

LogFile::~LogFile()
{
    files::closeFile(fd_);
}

// A Windows file takes every write whole or fails; there is no full pipe to
// wait on, so abandon() has nothing to wake.
std::optional<std::string> LogFile::write(std::string_view text, std::size_t& written)
{
    written = 0;
    while (written < text.size()) {
        const long long n = files::writeSome(fd_, text.data() + written, text.size() - written);
        if (n < 0)
            return std::strerror(errno);
        if (n == 0)
            return "the file took only part of the text";
        written += static_cast<std::size_t>(n);
    }
    return std::nullopt;
}

void LogFile::abandon() {}

} // namespace orvix::trace
