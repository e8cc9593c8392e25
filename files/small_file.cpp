#include "small_file.h"

#include "open_file.h"

#include <cerrno>

namespace orvix::files {

SmallFile readSmallFile(const std::string& path, std::size_t limit)
{
    SmallFile read;
    const int fd = openForReading(path);
    if (fd < 0) {
        // Windows will not open a folder at all; POSIX opens it and fstat tells.
        read.problem = errno == EISDIR ? SmallFile::Problem::NotRegular : SmallFile::Problem::System;
        read.error = errno;
        return read;
    }
    if (!regularFileSize(fd)) {
        read.problem = SmallFile::Problem::NotRegular;
        closeFile(fd);
        return read;
    }
    // One more than the limit tells a file that grew past it meanwhile.
    std::string bytes(limit + 1, '\0');
    std::size_t got = 0;
    while (got < bytes.size()) {
        const long long n = readSome(fd, bytes.data() + got, bytes.size() - got);
        if (n < 0) {
            read.problem = SmallFile::Problem::System;
            read.error = errno;
            closeFile(fd);
            return read;
        }
        if (n == 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    closeFile(fd);
    if (got > limit) {
        read.problem = SmallFile::Problem::TooLarge;
        return read;
    }
    bytes.resize(got);
    read.bytes = std::move(bytes);
    return read;
}

} // namespace orvix::files
