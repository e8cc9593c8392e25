#pragma once

#include <ctime>

namespace orvix::trend {

// The calendar time in the system's time zone, as the thread-safe call of
// each system gives it (localtime_r, localtime_s).
std::tm localTime(std::time_t seconds);

} // namespace orvix::trend
