/*
 * Fills a calendar time for the system's time zone through the reentrant localtime_r.
 */
#include "local_time.h"

namespace orvix::trend {

std::tm localTime(std::time_t seconds)
{
    std::tm local{};
    ::localtime_r(&seconds, &local);
    return local;
}

} // namespace orvix::trend
