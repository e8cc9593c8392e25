/*
 * Carries out the file calls on POSIX. Every open goes through openWith, which adds the no-wait,
 * no-terminal and close-on-exec flags. The stat-based queries sort names and descriptors into
 * kinds and identities.
 */
#include "open_file.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orvix::files {

namespace {

// O_NONBLOCK: opening a FIFO otherwise waits for its other end. O_NOCTTY:
// a terminal named here must not become the controlling one.
int openWith(const std::string& path, int flags)
{
    // 0666 applies only when O_CREAT creates the file, and the process umask trims it.
    return ::open(path.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
}

} // namespace

int openForReading(const std::string& path)
{
    return openWith(path, O_RDONLY);
}

int openForRewriting(const std::string& path)
{
    return openWith(path, O_WRONLY | O_TRUNC);
}

int openForWritingAsIs(const std::string& path)
{
    return openWith(path, O_WRONLY);
}

int openForReplacing(const std::string& path)
{
    return openWith(path, O_WRONLY | O_CREAT | O_TRUNC);
}

int openNew(const std::string& path)
{
    return openWith(path, O_WRONLY | O_CREAT | O_EXCL);
}

std::FILE* openStream(const std::string& path, const char* mode)
{
    // "b" changes nothing on POSIX; "e" asks the C library to open the descriptor close-on-exec.
    return std::fopen(path.c_str(), (std::string(mode) + "be").c_str());
}

int removeFile(const std::string& path)
{
    return ::unlink(path.c_str());
}

Node nodeAt(const std::string& path)
{
    struct stat status {};
    // Any stat failure, whether a missing name or a folder that cannot be searched, reads as
    // Missing.
    if (::stat(path.c_str(), &status) != 0)
        return Node::Missing;
    if (S_ISDIR(status.st_mode))
        return Node::Folder;
    if (!S_ISREG(status.st_mode))
        return Node::Other;
    // A regular file with more than one hard link counts as having other names.
    return status.st_nlink > 1 ? Node::FileWithOtherNames : Node::File;
}

std::optional<std::uint64_t> regularFileSize(int descriptor)
{
    struct stat status {};
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    return static_cast<std::uint64_t>(status.st_size);
}

long long readSome(int descriptor, char* into, std::size_t size)
{
    ssize_t got = 0;
    do {
        got = ::read(descriptor, into, size);
    } while (got < 0 && errno == EINTR);
    return got;
}

long long writeSome(int descriptor, const char* from, std::size_t size)
{
    ssize_t written = 0;
    do {
        written = ::write(descriptor, from, size);
    } while (written < 0 && errno == EINTR);
    return written;
}

void closeFile(int descriptor)
{
    ::close(descriptor);
}

std::optional<FileIdentity> identityOf(const std::string& path)
{
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0)
        return std::nullopt;
    // Device and inode together name one file; the same pair from two paths means one file.
    return FileIdentity{static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino)};
}

std::optional<FileIdentity> standardOutputIdentity()
{
    struct stat status {};
    if (::fstat(STDOUT_FILENO, &status) != 0)
        return std::nullopt;
    return FileIdentity{static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino)};
}

} // namespace orvix::files
