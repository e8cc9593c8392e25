/*
 * Converts between milliseconds and HH:MM:SS.mmm text, and reads the local time of day as
 * milliseconds since midnight.
 */
#include "clock_text.h"

#include "local_time.h"

#include <charconv>
#include <cstdio>
#include <ctime>

namespace orvix::trend {

std::string clockText(Millis sinceMidnight)
{
    // The value wraps into one day, negatives included. For example, -1 becomes 86,399,999 and
    // shows as 23:59:59.999, while 90,000,000 becomes 3,600,000 and shows as 01:00:00.000.
    const long long ms = ((sinceMidnight.count() % kDay.count()) + kDay.count()) % kDay.count();
    // After wrapping, each field fits its width, so the text is 12 chars plus the terminator.
    char text[16];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld.%03lld", ms / 3'600'000, ms / 60'000 % 60, ms / 1000 % 60,
                  ms % 1000);
    return text;
}

std::optional<Millis> parseClockText(std::string_view text)
{
    // HH:MM:SS.mmm, each field its exact width.
    if (text.size() != 12 || text[2] != ':' || text[5] != ':' || text[8] != '.')
        return std::nullopt;
    const auto field = [&](std::size_t at, std::size_t width, int below) -> std::optional<int> {
        int value = 0;
        const char* first = text.data() + at;
        const auto [end, error] = std::from_chars(first, first + width, value);
        // "-0" parses as 0 and passes the range test, so the first char is checked for a sign as
        // well.
        if (error != std::errc{} || end != first + width || value < 0 || value >= below || *first == '+' ||
            *first == '-')
            return std::nullopt;
        return value;
    };
    const auto hours = field(0, 2, 24);
    const auto minutes = field(3, 2, 60);
    const auto seconds = field(6, 2, 60);
    const auto ms = field(9, 3, 1000);
    if (!hours || !minutes || !seconds || !ms)
        return std::nullopt;
    // For example, 14:03:22.512 gives ((14*60+3)*60+22)*1000+512 = 50,602,512 ms.
    return Millis{((*hours * 60 + *minutes) * 60 + *seconds) * 1000 + *ms};
}

Millis localTimeOfDay()
{
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const std::tm local = localTime(seconds);
    // The sub-second part is taken from the same now as the seconds, so the two agree.
    const auto ms = std::chrono::duration_cast<Millis>(now.time_since_epoch()).count() % 1000;
    return Millis{((local.tm_hour * 60 + local.tm_min) * 60 + local.tm_sec) * 1000 + ms};
}

} // namespace orvix::trend
