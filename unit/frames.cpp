/*
 * Encodes and decodes the byte frames that pass between the console and the unit. Console frames
 * lead with three lead bytes and unit frames with two, so the same 16-byte record, written by
 * writeRecord and read by readRecord, starts at offset 4 in one and 3 in the other. On the console
 * side, incoming blocks are checked with hasHeader, passesReplyTest and unitFramesAhead before the
 * decode functions read them. unitFramesAhead counts the status frames and scan points that arrive
 * before an expected reply.
 */
#include "frames.h"

#include <algorithm>

namespace orvix::unit {

namespace {

// Where the record starts: after the leads and the code.
constexpr std::size_t kConsoleRecordAt = kConsoleLeadCount + 1;
constexpr std::size_t kUnitRecordAt = kUnitLeadCount + 1;

// Pairs the code a reply must carry with whether byte 3, the first byte after the header, must be
// non-zero for the reply to count.
struct ReplyRule {
    CommandCode code;
    bool byte3MustBeNonZero;
};

constexpr ReplyRule ruleOf(ReplyTest test)
{
    switch (test) {
    // The handshake and a settings read expect the same ReadSettings header, and only the read
    // also requires a non-zero byte 3.
    case ReplyTest::ConnectHandshake: return {CommandCode::ReadSettings, false};
    case ReplyTest::ReadSettings: return {CommandCode::ReadSettings, true};
    case ReplyTest::FactoryReset: return {CommandCode::FactoryReset, true};
    case ReplyTest::WriteSettings: return {CommandCode::WriteSettings, true};
    case ReplyTest::Disconnect: return {CommandCode::Disconnect, false};
    case ReplyTest::ScanStart: return {CommandCode::StartScan, true};
    case ReplyTest::ScanStop: return {CommandCode::StopScan, true};
    }
    // An out-of-enum test falls back to the ReadSettings rule, which includes the byte 3 check.
    return {CommandCode::ReadSettings, true};
}

// The 16 record bytes, RX delay high byte first, from `out[0]` on.
void writeRecord(std::span<std::uint8_t, kSettingsRecordSize> out, const SettingsRecord& record)
{
    out[0] = record.antennaMode;
    out[1] = record.syncMode;
    out[2] = record.tagBandwidth;
    out[3] = record.phase;
    // The delay is sent high byte first: 800 is split into 3 and 32, since 3*256+32 = 800.
    out[4] = static_cast<std::uint8_t>(record.rxDelay / 256);
    out[5] = static_cast<std::uint8_t>(record.rxDelay % 256);
    out[6] = record.alarmTime;
    std::size_t at = 7;
    // Three channels of three bytes fill offsets 7..15, which completes the 16-byte record.
    for (const ChannelSensitivity& ch : record.channels) {
        out[at++] = ch.threshold;
        out[at++] = ch.filter;
        out[at++] = ch.snr;
    }
}

SettingsRecord readRecord(std::span<const std::uint8_t, kSettingsRecordSize> in)
{
    SettingsRecord record;
    record.antennaMode = in[0];
    record.syncMode = in[1];
    record.tagBandwidth = in[2];
    record.phase = in[3];
    // Rebuilds the high-first delay, so bytes 3 and 32 give 800. Bytes 255,255 give 65535, and
    // nothing here checks ranges.
    record.rxDelay = static_cast<std::uint16_t>(in[4] * 256 + in[5]);
    record.alarmTime = in[6];
    std::size_t at = 7;
    for (ChannelSensitivity& ch : record.channels) {
        ch.threshold = in[at++];
        ch.filter = in[at++];
        ch.snr = in[at++];
    }
    return record;
}

template <std::size_t Size>
std::array<std::uint8_t, Size> unitFrame(CommandCode code)
{
    std::array<std::uint8_t, Size> frame{};
    // Only two leads are set for a unit frame. Every byte after the code stays zero from the
    // value-initialisation.
    frame[0] = frame[1] = kLeadByte;
    frame[kUnitLeadCount] = toByte(code);
    return frame;
}

} // namespace

ConsoleFrame encodeConsoleFrame(CommandCode code, const SettingsRecord& record)
{
    ConsoleFrame frame{};
    std::fill_n(frame.begin(), kConsoleLeadCount, kLeadByte);
    frame[kConsoleLeadCount] = toByte(code);
    // Any other code produces just the leads, the code and zeros, and the record argument is
    // ignored.
    if (code == CommandCode::WriteSettings)
        writeRecord(std::span(frame).subspan<kConsoleRecordAt, kSettingsRecordSize>(), record);
    return frame;
}

std::optional<SettingsRecord> decodeSettingsRecord(Block block)
{
    // The block needs at least 19 bytes: two leads, the code and the 16 record bytes.
    if (block.size() < kUnitRecordAt + kSettingsRecordSize)
        return std::nullopt;
    return readRecord(block.subspan(kUnitRecordAt).first<kSettingsRecordSize>());
}

std::optional<ConsoleCommand> decodeConsoleFrame(Block frame)
{
    // Only the size and the three leads are checked, not the code. Any code byte passes through
    // for the unit to judge.
    if (frame.size() != kConsoleFrameSize ||
        !std::all_of(frame.begin(), frame.begin() + kConsoleLeadCount, [](std::uint8_t b) { return b == kLeadByte; }))
        return std::nullopt;
    ConsoleCommand command{frame[kConsoleLeadCount], std::nullopt};
    // Only a WriteSettings frame yields a record. For any other code the record stays empty, even
    // when the bytes after the code are not zero.
    if (command.code == toByte(CommandCode::WriteSettings))
        command.record = readRecord(frame.subspan(kConsoleRecordAt).first<kSettingsRecordSize>());
    return command;
}

UnitReply encodeSettingsReply(CommandCode code, const SettingsRecord& record)
{
    UnitReply reply = unitFrame<kReplySize>(code);
    writeRecord(std::span(reply).subspan<kUnitRecordAt, kSettingsRecordSize>(), record);
    return reply;
}

UnitReply encodeAcknowledgement(CommandCode code, std::uint8_t value)
{
    UnitReply reply = unitFrame<kReplySize>(code);
    // Byte 3 sits right after the header, and it is the byte passesReplyTest requires to be
    // non-zero. A value of 0 would make the console reject the acknowledgement.
    reply[kUnitLeadCount + 1] = value;
    return reply;
}

UnitFrame encodeStatusFrame(const StatusReading& reading)
{
    UnitFrame frame = unitFrame<kUnitFrameSize>(CommandCode::Status);
    for (std::size_t ch = 0; ch < kChannelCount; ++ch) {
        // Channel groups start at bytes 3, 7 and 11, with signal at +0, status bits at +2 and
        // noise at +3. So CH2's noise lands at byte 10, and byte +1 of each group stays zero.
        const std::size_t group = kChannelGroupOffsets[ch];
        frame[group + kSignalOffset] = reading[ch].signal;
        frame[group + kStatusBitsOffset] = reading[ch].statusBits;
        frame[group + kNoiseOffset] = reading[ch].noise;
    }
    return frame;
}

UnitFrame encodeScanPoint(const ScanPoint& point)
{
    // Scan points carry the StartScan code, the same code as the scan start's acknowledgement
    // header.
    UnitFrame frame = unitFrame<kUnitFrameSize>(CommandCode::StartScan);
    frame[scan_point::kPhase] = point.phase;
    frame[scan_point::kValid] = point.valid ? 1 : 0;
    frame[scan_point::kSyncSection] = point.syncSection;
    for (std::size_t ch = 0; ch < kChannelCount; ++ch)
        frame[scan_point::kNoise[ch]] = point.noise[ch];
    return frame;
}

std::optional<StatusReading> decodeStatusFrame(Block block)
{
    // The size is checked on its own because hasHeader needs only three bytes, while the channel
    // groups reach byte 14.
    if (block.size() < kUnitFrameSize || !hasHeader(block, CommandCode::Status))
        return std::nullopt;
    StatusReading reading;
    for (std::size_t ch = 0; ch < kChannelCount; ++ch) {
        const std::size_t group = kChannelGroupOffsets[ch];
        reading[ch] = {block[group + kSignalOffset], block[group + kStatusBitsOffset], block[group + kNoiseOffset]};
    }
    return reading;
}

std::optional<ScanPoint> decodeScanPoint(Block block)
{
    if (block.size() < kUnitFrameSize || !hasHeader(block, CommandCode::StartScan))
        return std::nullopt;
    ScanPoint point;
    point.phase = block[scan_point::kPhase];
    // Any non-zero byte counts as valid, not only 1.
    point.valid = block[scan_point::kValid] != 0;
    point.syncSection = block[scan_point::kSyncSection];
    for (std::size_t ch = 0; ch < kChannelCount; ++ch)
        point.noise[ch] = block[scan_point::kNoise[ch]];
    return point;
}

bool hasHeader(Block block, CommandCode code)
{
    // A block shorter than three bytes has no header, so every test on it fails.
    return block.size() >= kUnitLeadCount + 1 && block[0] == kLeadByte && block[1] == kLeadByte &&
           block[kUnitLeadCount] == toByte(code);
}

bool passesReplyTest(ReplyTest test, Block block)
{
    const ReplyRule rule = ruleOf(test);
    if (!hasHeader(block, rule.code))
        return false;
    if (!rule.byte3MustBeNonZero)
        return true;
    // Byte 3 is read only when it is present, so a three-byte block with the right header still
    // fails a test that needs a non-zero byte 3.
    return block.size() >= 4 && block[3] != 0;
}

std::size_t unitFramesAhead(ReplyTest test, Block block)
{
    const CommandCode reply = ruleOf(test).code;
    std::size_t ahead = 0;
    // Walks whole 15-byte frames from the head and ignores a trailing partial frame. For ScanStop,
    // a status frame, then a scan point, then the stop reply gives 30. For ScanStart, the first
    // frame headed like a scan point ends the count at once.
    for (Block rest = block; rest.size() >= kUnitFrameSize; rest = rest.subspan(kUnitFrameSize)) {
        const bool unitFrame = hasHeader(rest, CommandCode::Status) || hasHeader(rest, CommandCode::StartScan);
        if (!unitFrame || hasHeader(rest, reply))
            break;
        ahead += kUnitFrameSize;
    }
    return ahead;
}

} // namespace orvix::unit
