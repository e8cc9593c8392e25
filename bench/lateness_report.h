#pragma once

#include "event_loop_watch.h"

#include <cstdio>

namespace orvix::bench {

// "lateness_p50_ms", "lateness_p99_ms" and "lateness_shots" on standard output.
inline void printLateness(const EventLoopWatch& watch)
{
    std::printf("lateness_p50_ms %.3f\nlateness_p99_ms %.3f\nlateness_shots %zu\n", watch.latenessAt(0.50),
                watch.latenessAt(0.99), watch.shots());
}

} // namespace orvix::bench
