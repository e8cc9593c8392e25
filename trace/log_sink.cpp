/*
 * Writes log text to a file opened with fopen in "w" mode and turned unbuffered, so each write
 * goes straight to the system.
 */
#include "log_sink.h"

#include <cerrno>
#include <cstring>

namespace orvix::trace {

std::unique_ptr<LogFile> LogFile::open(const std::string& path, std::string& error)
{
    std::FILE* file = std::fopen(path.c_str(), "w");
    // If either fopen or setvbuf fails, opening fails, and a file that did open is closed again.
    if (file == nullptr || std::setvbuf(file, nullptr, _IONBF, 0) != 0) {
        error = std::strerror(errno);
        if (file != nullptr)
            std::fclose(file);
        return nullptr;
    }
    return std::unique_ptr<LogFile>(new LogFile(file));
}

LogFile::~LogFile()
{
    std::fclose(file_);
}

std::optional<std::string> LogFile::write(std::string_view text)
{
    // errno is cleared first so that a short write with no errno set can be told apart from a real
    // error.
    errno = 0;
    if (std::fwrite(text.data(), 1, text.size(), file_) == text.size())
        return std::nullopt;
    const int cause = errno;
    std::clearerr(file_);
    return cause != 0 ? std::strerror(cause) : "the file took only part of the text";
}

} // namespace orvix::trace
