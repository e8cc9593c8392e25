#pragma once

#include <QDir>
#include <QFileInfo>

#include <array>
#include <chrono>
#include <cstddef>
#include <fstream>
#include <string>

#include <sys/resource.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
// From the sanitizer runtime; GCC installs no header for it.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace orvix::testing {

// CPU time this process has used so far, user and system together.
inline std::chrono::microseconds cpuTime()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto micros = [](const timeval& t) {
        return std::chrono::seconds{t.tv_sec} + std::chrono::microseconds{t.tv_usec};
    };
    return micros(usage.ru_utime) + micros(usage.ru_stime);
}

// Memory of this process resident right now, in bytes.
inline long residentBytes()
{
    std::ifstream statm("/proc/self/statm");
    long size = 0;
    long resident = 0;
    statm >> size >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

// Memory this process holds for its own use, in bytes: what is resident, or
// under AddressSanitizer what is allocated, since there freed blocks stay
// resident for a while to catch a use after free.
inline long memoryInUse()
{
#if defined(__SANITIZE_ADDRESS__)
    return static_cast<long>(__sanitizer_get_current_allocated_bytes());
#else
    return residentBytes();
#endif
}

// The most memory this process has had resident so far, in bytes.
inline long peakResidentBytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss * 1024L;
}

// The device behind `path`, named as the process's descriptors name it.
inline std::string deviceOf(const std::string& path)
{
    return QFileInfo(QString::fromStdString(path)).canonicalFilePath().toStdString();
}

// How many of this process's descriptors are open on `device` (see deviceOf),
// also after the device itself has gone.
inline int descriptorsOn(const std::string& device)
{
    int count = 0;
    const QDir fds(QStringLiteral("/proc/self/fd"));
    for (const QString& fd : fds.entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot)) {
        std::array<char, 512> target{};
        const std::string link = fds.filePath(fd).toStdString();
        const ssize_t size = ::readlink(link.c_str(), target.data(), target.size() - 1);
        const std::string name(target.data(), size > 0 ? static_cast<std::size_t>(size) : 0);
        if (name == device || name == device + " (deleted)")
            ++count;
    }
    return count;
}

} // namespace orvix::testing
