// Reply tests, settings decoding and merging a decoded record over the panel's
// values, with any bytes the line may carry.
#include "link/frames.h"
#include "link/settings_record.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

using namespace orvix::link;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const Block block(data, size);

    constexpr ReplyTest kTests[] = {ReplyTest::ConnectHandshake, ReplyTest::ReadSettings, ReplyTest::FactoryReset,
                                    ReplyTest::WriteSettings, ReplyTest::Disconnect, ReplyTest::ScanStart,
                                    ReplyTest::ScanStop};
    for (ReplyTest test : kTests) {
        const bool passed = passesReplyTest(test, block);
        if (passed && (size < 3 || data[0] != 0xFF || data[1] != 0xFF))
            std::abort();
    }

    const auto record = decodeSettingsRecord(block);
    if (record.has_value() != (size >= 19))
        std::abort();
    if (!record)
        return 0;

    // Whatever the reply carries, the merged record stays inside every range,
    // and a record inside its ranges survives a round trip through a frame.
    const SettingsRecord merged = mergeInRange(SettingsRecord{}, *record);
    for (Field field : kFieldsInRecordOrder) {
        if (!fieldRange(field).contains(fieldValue(merged, field)))
            std::abort();
    }
    const ConsoleFrame frame = encodeConsoleFrame(CommandCode::WriteSettings, merged);
    const auto back = decodeSettingsRecord(std::span(frame).subspan(1));
    if (!back || !(*back == merged))
        std::abort();
    return 0;
}
