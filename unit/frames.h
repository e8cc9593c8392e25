#pragma once

#include "command_code.h"
#include "settings_record.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace orvix::unit {

// Every frame opens with a run of lead bytes: three from the console, two
// from the unit, which is why a record sits one byte later in a console frame.
inline constexpr std::uint8_t kLeadByte = 0xFF;
inline constexpr std::size_t kConsoleLeadCount = 3;
inline constexpr std::size_t kUnitLeadCount = 2;

inline constexpr std::size_t kConsoleFrameSize = 25;
inline constexpr std::size_t kReplySize = 24;      // a reply counts as complete at this many bytes
inline constexpr std::size_t kUnitFrameSize = 15;  // status frames and scan points

// A phase scan: phases 0..199 in the 2T SYNC half, then again in the 1T SYNC half.
inline constexpr int kPhasesPerHalf = 200;
inline constexpr int kScanPointsPerScan = 2 * kPhasesPerHalf;

using ConsoleFrame = std::array<std::uint8_t, kConsoleFrameSize>;
using UnitReply = std::array<std::uint8_t, kReplySize>;  // settings replies and acknowledgements
using UnitFrame = std::array<std::uint8_t, kUnitFrameSize>;  // status frames and scan points
using Block = std::span<const std::uint8_t>;

// 0xFF 0xFF 0xFF, code, record at 4..19 (code 253 only), zeros to 24.
ConsoleFrame encodeConsoleFrame(CommandCode code, const SettingsRecord& record = {});

// The record at block offsets 3..18; nothing when the block is shorter.
std::optional<SettingsRecord> decodeSettingsRecord(Block block);

// A console frame as the unit reads it: its code and, for 253, the record.
struct ConsoleCommand {
    std::uint8_t code = 0;  // any byte: the unit decides what is a command
    std::optional<SettingsRecord> record;
    friend bool operator==(const ConsoleCommand&, const ConsoleCommand&) = default;
};
// Nothing unless the block is a whole console frame (25 bytes, three leads).
std::optional<ConsoleCommand> decodeConsoleFrame(Block frame);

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

// How many bytes at the block's head are whole status frames and scan points
// that came ahead of the reply `test` looks for. A frame with the reply's own
// header (a scan start's acknowledgement opens like a scan point) ends the count.
std::size_t unitFramesAhead(ReplyTest test, Block block);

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

// One channel's group of a status frame.
struct ChannelReading {
    std::uint8_t signal = 0;
    std::uint8_t statusBits = 0;
    std::uint8_t noise = 0;
    friend bool operator==(const ChannelReading&, const ChannelReading&) = default;
};
using StatusReading = std::array<ChannelReading, kChannelCount>;  // CH1, CH2, CH3

struct ScanPoint {
    std::uint8_t phase = 0;        // 0..199
    bool valid = true;             // false: the unit reports a data error
    std::uint8_t syncSection = 0;  // 0: the 2T SYNC half; any other value: the 1T SYNC half
    std::array<std::uint8_t, kChannelCount> noise{};
    friend bool operator==(const ScanPoint&, const ScanPoint&) = default;
};

// The unit's side. Bytes the console does not interpret are 0.
// Settings reply (254 or 251): the record at 3..18.
UnitReply encodeSettingsReply(CommandCode code, const SettingsRecord& record);
// Acknowledgement: byte 3 is `value`, which the console wants non-zero.
UnitReply encodeAcknowledgement(CommandCode code, std::uint8_t value = 1);
UnitFrame encodeStatusFrame(const StatusReading& reading);
UnitFrame encodeScanPoint(const ScanPoint& point);

// The console's side: nothing when the block is shorter than 15 bytes or does
// not begin with the frame's header. Only the block's first frame is read.
std::optional<StatusReading> decodeStatusFrame(Block block);
std::optional<ScanPoint> decodeScanPoint(Block block);

} // namespace orvix::unit
