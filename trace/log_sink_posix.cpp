/*
 * Writes log text to a descriptor opened without waiting. A write loops until all of the text has
 * gone out, and on a full pipe it polls for room alongside an eventfd that abandon() makes
 * readable.
 */
#include "log_sink.h"

#include "files/open_file.h"

#include <cerrno>
#include <cstdint>
#include <cstring>

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

namespace orvix::trace {

std::unique_ptr<LogFile> LogFile::open(const std::string& path, std::string& error)
{
    // Opened without waiting: a FIFO would wait for a reader, for ever.
    const int fd = files::openForReplacing(path);
    if (fd < 0) {
        // ENXIO comes from opening a FIFO without waiting when no reader has it open.
        error = errno == ENXIO ? "a pipe that nobody reads" : std::strerror(errno);
        return nullptr;
    }
    const int wakeFd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (wakeFd < 0) {
        error = std::strerror(errno);
        ::close(fd);
        return nullptr;
    }
    return std::unique_ptr<LogFile>(new LogFile(fd, wakeFd));
}

LogFile::~LogFile()
{
    ::close(fd_);
    ::close(wakeFd_);
}

std::optional<std::string> LogFile::write(std::string_view text, std::size_t& written)
{
    written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(fd_, text.data() + written, text.size() - written);
        if (n > 0) {
            written += static_cast<std::size_t>(n);
            continue;
        }
        if (n == 0)
            return "the file took only part of the text";
        if (errno == EINTR)
            continue;
        if (errno != EAGAIN)
            return std::strerror(errno);
        // Sleeps until the file has room or abandon() has signalled the eventfd.
        pollfd waits[2] = {{fd_, POLLOUT, 0}, {wakeFd_, POLLIN, 0}};
        if (::poll(waits, 2, -1) < 0 && errno != EINTR)
            return std::strerror(errno);
        // The eventfd is never read, so once abandon() has run, this and every later wait return
        // at once.
        if (waits[1].revents != 0)
            return "abandoned";
    }
    return std::nullopt;
}

void LogFile::abandon()
{
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t n = ::write(wakeFd_, &one, sizeof one);
}

} // namespace orvix::trace
