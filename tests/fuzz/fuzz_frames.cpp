// Every decoder of the link with any bytes the line may carry: the reply
// tests, the settings record and its merge over the panel's values, status
// frames, scan points and console frames, each against its encoder.
#include "unit/frames.h"
#include "unit/settings_record.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

using namespace orvix::unit;

namespace {

// Aborting turns any broken property into a crash the fuzzer records.
void check(bool condition)
{
    if (!condition)
        std::abort();
}

// Any reply test that passes implies at least three bytes starting with two lead bytes. A settings
// record decodes from 19 bytes onward whatever they hold.
void checkRepliesAndRecord(Block block)
{
    constexpr ReplyTest kTests[] = {ReplyTest::ConnectHandshake, ReplyTest::ReadSettings, ReplyTest::FactoryReset,
                                    ReplyTest::WriteSettings, ReplyTest::Disconnect, ReplyTest::ScanStart,
                                    ReplyTest::ScanStop};
    for (ReplyTest test : kTests) {
        if (passesReplyTest(test, block))
            check(block.size() >= 3 && block[0] == kLeadByte && block[1] == kLeadByte);
    }

    const auto record = decodeSettingsRecord(block);
    // Only length decides whether a record decodes. No byte value makes it fail.
    check(record.has_value() == (block.size() >= 19));
    if (!record)
        return;

    // Whatever the reply carries, the merged record stays inside every range,
    // and a record survives a round trip through either side's frame.
    const SettingsRecord merged = mergeInRange(SettingsRecord{}, *record);
    // Merging over a default record must bring every field into its range, even from arbitrary
    // bytes.
    for (Field field : kFieldsInRecordOrder)
        check(fieldRange(field).contains(fieldValue(merged, field)));
    const auto sent = decodeConsoleFrame(encodeConsoleFrame(CommandCode::WriteSettings, merged));
    check(sent && sent->code == toByte(CommandCode::WriteSettings) && sent->record == merged);
    // The settings reply carries the decoded record unmerged. Its bytes 3 to 18 must equal the
    // block's, so encoding copies those 16 bytes as they are.
    const UnitReply reply = encodeSettingsReply(CommandCode::ReadSettings, *record);
    check(decodeSettingsRecord(reply) == record);
    check(std::equal(reply.begin() + 3, reply.begin() + 19, block.begin() + 3));
}

// The decoded fields are the block's bytes at the frame's offsets.
void checkUnitFrames(Block block)
{
    // A status frame or scan point decodes only from a block that is at least one unit frame long
    // and carries the matching header.
    const bool whole = block.size() >= kUnitFrameSize;

    const auto status = decodeStatusFrame(block);
    check(status.has_value() == (whole && hasHeader(block, CommandCode::Status)));
    if (status) {
        // Re-encoding must decode to the same status. For each channel group, the signal,
        // status-bit and noise bytes must equal the input's at the same offsets.
        const UnitFrame frame = encodeStatusFrame(*status);
        check(decodeStatusFrame(frame) == status);
        for (std::size_t ch = 0; ch < kChannelCount; ++ch) {
            const std::size_t group = kChannelGroupOffsets[ch];
            for (std::size_t offset : {kSignalOffset, kStatusBitsOffset, kNoiseOffset})
                check(frame[group + offset] == block[group + offset]);
        }
    }

    const auto point = decodeScanPoint(block);
    check(point.has_value() == (whole && hasHeader(block, CommandCode::StartScan)));
    if (point) {
        const UnitFrame frame = encodeScanPoint(*point);
        check(decodeScanPoint(frame) == point);
        // Phase and sync section are the raw bytes, and any nonzero byte counts as valid.
        check(point->phase == block[scan_point::kPhase] && point->syncSection == block[scan_point::kSyncSection]);
        check(point->valid == (block[scan_point::kValid] != 0));
        for (std::size_t ch = 0; ch < kChannelCount; ++ch)
            check(frame[scan_point::kNoise[ch]] == block[scan_point::kNoise[ch]]);
    }
}

// A console frame decodes only at exactly its size with every lead position holding the lead byte.
// The code is the byte after the leads.
void checkConsoleFrame(Block block)
{
    const auto command = decodeConsoleFrame(block);
    const bool leads = block.size() >= kConsoleLeadCount &&
                       std::all_of(block.begin(), block.begin() + kConsoleLeadCount,
                                   [](std::uint8_t b) { return b == kLeadByte; });
    check(command.has_value() == (block.size() == kConsoleFrameSize && leads));
    if (!command)
        return;
    check(command->code == block[kConsoleLeadCount]);
    // A record is present for WriteSettings only. Other codes re-encode with a default record,
    // which must still decode to the same command.
    check(command->record.has_value() == (command->code == toByte(CommandCode::WriteSettings)));
    const ConsoleFrame again =
        encodeConsoleFrame(static_cast<CommandCode>(command->code), command->record.value_or(SettingsRecord{}));
    check(decodeConsoleFrame(again) == command);
}

} // namespace

// The fuzzer's input is passed whole to all three checkers as one block.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const Block block(data, size);
    checkRepliesAndRecord(block);
    checkUnitFrames(block);
    checkConsoleFrame(block);
    return 0;
}
