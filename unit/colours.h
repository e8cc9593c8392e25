#pragma once

#include "settings_record.h"

#include <array>
#include <cstdint>

namespace orvix::unit {

// A colour as red, green and blue, 0..255 each, for whichever front end draws it.
struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
};

// Each channel's colour wherever its values are plotted (the phase plot, the
// trend, the service report), CH1 first.
inline constexpr std::array<Rgb, kChannelCount> kChannelColours = {{{0, 90, 200}, {210, 40, 40}, {20, 150, 60}}};

// The lamps of "Alarm status": the alarm lamp red, the four status lamps
// blue; dark, each is a pale tint of its colour. Marks of set bits take the lit colour.
inline constexpr Rgb kAlarmLit{255, 0, 0};
inline constexpr Rgb kAlarmDark{255, 192, 192};
inline constexpr Rgb kStatusLit{0, 0, 255};
inline constexpr Rgb kStatusDark{192, 192, 255};

} // namespace orvix::unit
