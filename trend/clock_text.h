#pragma once

#include "sample.h"

#include <optional>
#include <string>
#include <string_view>

namespace orvix::trend {

inline constexpr Millis kDay{24 * 3600 * 1000};

// "14:03:22.512": a time of day, or an elapsed time, to the millisecond;
// whole days are left out.
std::string clockText(Millis sinceMidnight);

// The time of day in that form, exactly; nothing for anything else.
std::optional<Millis> parseClockText(std::string_view text);

// Milliseconds since local midnight now, from the system's clock.
Millis localTimeOfDay();

} // namespace orvix::trend
