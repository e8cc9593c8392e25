#pragma once

#include "command_code.h"
#include "settings_record.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace orvix::link {

inline constexpr std::size_t kConsoleFrameSize = 25;
inline constexpr std::size_t kReplySize = 24;      // a reply counts as complete at this many bytes
inline constexpr std::size_t kUnitFrameSize = 15;  // status frames and scan points

using ConsoleFrame = std::array<std::uint8_t, kConsoleFrameSize>;
using Block = std::span<const std::uint8_t>;

// 0xFF 0xFF 0xFF, code, record at 4..19 (code 253 only), zeros to 24.
ConsoleFrame encodeConsoleFrame(CommandCode code, const SettingsRecord& record = {});

// The record at block offsets 3..18; nothing when the block is shorter.
std::optional<SettingsRecord> decodeSettingsRecord(Block block);

// The seven reply tests; only the first four bytes of a block are looked at.
enum class ReplyTest : std::uint8_t {
    ConnectHandshake,  // FF FF FE, byte 3 not tested
    ReadSettings,      // FF FF FE, byte 3 not 0
    FactoryReset,      // FF FF FB, byte 3 not 0
    WriteSettings,     // FF FF FD, byte 3 not 0
    Disconnect,        // FF FF F9, byte 3 not tested
    ScanStart,         // FF FF F8, byte 3 not 0
    ScanStop,          // FF FF F7, byte 3 not 0
};
bool passesReplyTest(ReplyTest test, Block block);

// True when the block begins 0xFF 0xFF code.
bool hasHeader(Block block, CommandCode code);

// Status frame: channel groups at 3, 7, 11 (+0 signal, +2 status bits, +3 noise).
inline constexpr std::array<std::size_t, kChannelCount> kChannelGroupOffsets = {3, 7, 11};
inline constexpr std::size_t kSignalOffset = 0;
inline constexpr std::size_t kStatusBitsOffset = 2;
inline constexpr std::size_t kNoiseOffset = 3;

namespace status_bits {
inline constexpr std::uint8_t kAlarm = 0x10;
inline constexpr std::array<std::uint8_t, 4> kLamps = {0x01, 0x02, 0x04, 0x08};
} // namespace status_bits

// Scan point layout (code 248 while a scan runs).
namespace scan_point {
inline constexpr std::size_t kPhase = 3;
inline constexpr std::size_t kValid = 4;
inline constexpr std::size_t kSyncSection = 5;
inline constexpr std::array<std::size_t, kChannelCount> kNoise = {6, 10, 14};
} // namespace scan_point

} // namespace orvix::link
