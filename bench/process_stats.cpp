/*
 * Reads the calling process's clock, CPU time and resident memory from the kernel. CLOCK_MONOTONIC
 * is shared by all processes, so times printed by children compare with the harness's own.
 */
#include "process_stats.h"

#include <cstdio>
#include <ctime>
#include <sys/resource.h>
#include <unistd.h>

namespace orvix::bench {

std::int64_t monotonicNs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<std::int64_t>(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& tv) { return static_cast<double>(tv.tv_sec) + tv.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

long rssKiB()
{
    long pages = 0;
    long resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    // The second field of statm counts resident pages; e.g. 3000 pages of 4096 bytes give 3000 × 4
    // = 12000 KiB. If the file cannot be read or parsed, the result is 0.
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

} // namespace orvix::bench
