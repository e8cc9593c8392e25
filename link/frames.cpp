/*
 * Builds the console's command frames and tests and decodes the unit's replies. Encoding and
 * decoding lay out the same settings fields in the same order, but a console frame starts them at
 * offset 4, after three lead bytes and the code, while a reply starts them at offset 3, right
 * after its 0xFF 0xFF code header. Each reply test reduces to a rule of expected code plus an
 * optional check on byte 3.
 */
#include "frames.h"

namespace orvix::link {

namespace {

constexpr std::uint8_t kLead = 0xFF;

struct ReplyRule {
    CommandCode code;
    bool byte3MustBeNonZero;
};

constexpr ReplyRule ruleOf(ReplyTest test)
{
    switch (test) {
    // The handshake and the disconnect pass on the header alone; every other test also needs byte
    // 3 to be non-zero.
    case ReplyTest::ConnectHandshake: return {CommandCode::ReadSettings, false};
    case ReplyTest::ReadSettings: return {CommandCode::ReadSettings, true};
    case ReplyTest::FactoryReset: return {CommandCode::FactoryReset, true};
    case ReplyTest::WriteSettings: return {CommandCode::WriteSettings, true};
    case ReplyTest::Disconnect: return {CommandCode::Disconnect, false};
    case ReplyTest::ScanStart: return {CommandCode::StartScan, true};
    case ReplyTest::ScanStop: return {CommandCode::StopScan, true};
    }
    // Reached only for a value outside the enumerators, which then gets the ReadSettings rule.
    return {CommandCode::ReadSettings, true};
}

} // namespace

ConsoleFrame encodeConsoleFrame(CommandCode code, const SettingsRecord& record)
{
    ConsoleFrame frame{};
    frame[0] = frame[1] = frame[2] = kLead;
    frame[3] = toByte(code);
    if (code != CommandCode::WriteSettings)
        return frame;

    frame[4] = record.antennaMode;
    frame[5] = record.syncMode;
    frame[6] = record.tagBandwidth;
    frame[7] = record.phase;
    // rxDelay goes high byte first: 300 becomes 1 at frame[8] and 44 at frame[9];
    // decodeSettingsRecord rebuilds 1 * 256 + 44.
    frame[8] = static_cast<std::uint8_t>(record.rxDelay / 256);
    frame[9] = static_cast<std::uint8_t>(record.rxDelay % 256);
    frame[10] = record.alarmTime;
    std::size_t at = 11;
    for (const ChannelSensitivity& ch : record.channels) {
        frame[at++] = ch.threshold;
        frame[at++] = ch.filter;
        frame[at++] = ch.snr;
    }
    return frame;
}

std::optional<SettingsRecord> decodeSettingsRecord(Block block)
{
    constexpr std::size_t kFirst = 3;
    // The length is checked once here, before any of the fixed indexes below are read.
    if (block.size() < kFirst + kSettingsRecordSize)
        return std::nullopt;

    SettingsRecord record;
    record.antennaMode = block[3];
    record.syncMode = block[4];
    record.tagBandwidth = block[5];
    record.phase = block[6];
    record.rxDelay = static_cast<std::uint16_t>(block[7] * 256 + block[8]);
    record.alarmTime = block[9];
    std::size_t at = 10;
    for (ChannelSensitivity& ch : record.channels) {
        ch.threshold = block[at++];
        ch.filter = block[at++];
        ch.snr = block[at++];
    }
    return record;
}

bool hasHeader(Block block, CommandCode code)
{
    return block.size() >= 3 && block[0] == kLead && block[1] == kLead && block[2] == toByte(code);
}

bool passesReplyTest(ReplyTest test, Block block)
{
    const ReplyRule rule = ruleOf(test);
    if (!hasHeader(block, rule.code))
        return false;
    if (!rule.byte3MustBeNonZero)
        return true;
    // A block of exactly three matching bytes fails here, since byte 3 is absent.
    return block.size() >= 4 && block[3] != 0;
}

} // namespace orvix::link
