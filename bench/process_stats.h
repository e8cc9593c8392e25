#pragma once

#include <cstdint>

namespace orvix::bench {

// CLOCK_MONOTONIC in nanoseconds: one clock for every process of a run.
std::int64_t monotonicNs();

// User and system time this process has used so far.
double cpuSeconds();

// Resident set size now, in KiB.
long rssKiB();

} // namespace orvix::bench
