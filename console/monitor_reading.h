#pragma once

#include "unit/frames.h"
#include "link/line_observer.h"

#include <array>
#include <cstdint>
#include <optional>

namespace orvix::console {

// The five lamps of one channel.
struct LampState {
    bool alarm = false;
    std::array<bool, 4> status{};  // lamps 1..4, bits 0x01, 0x02, 0x04, 0x08
    friend bool operator==(const LampState&, const LampState&) = default;
};

LampState lampStateOf(std::uint8_t statusByte);

inline constexpr int kSignalScale = 20;
inline constexpr int kNoiseScale = 10;

// Bar values of a status frame, CH1..CH3.
struct Levels {
    std::array<int, unit::kChannelCount> signal{};
    std::array<int, unit::kChannelCount> noise{};
    friend bool operator==(const Levels&, const Levels&) = default;
};

// What one received block shows. Only the block's first frame is read.
struct MonitorReading {
    // A channel's lamps move when its status byte (5, 9, 13) lies inside the
    // block, whatever the block's header: the unit's frames share that layout.
    std::array<std::optional<LampState>, unit::kChannelCount> lamps;
    std::optional<Levels> levels;  // status frame (FF FF FA)
    std::optional<unit::StatusReading> status;  // the same frame as the unit sent it, for the trend
    std::optional<unit::ScanPoint> scanPoint;  // FF FF F8, for the phase table
};

MonitorReading readMonitorBlock(unit::Block block);

// What the monitor made of the block it read, for the line's observers: its
// first frame, when that was a status frame or scan point, and the rest unread.
unit::BlockReading partsOf(const MonitorReading& reading, unit::Block block);

} // namespace orvix::console
