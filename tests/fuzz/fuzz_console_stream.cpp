// The unit's side of the line: the console's byte stream, cut into chunks
// (the first byte picks the cuts), read into console frames and decoded.
// Every frame read is a whole console frame, and a frame sent whole after
// whatever came before is still read.
#include "chunk_cuts.h"

#include "unit/console_frame_reader.h"
#include "unit/frames.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>

using namespace orvix::unit;

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

// Reads every frame there is; the last one read, if any.
std::optional<ConsoleFrame> drain(ConsoleFrameReader& reader)
{
    std::optional<ConsoleFrame> last;
    while (const std::optional<ConsoleFrame> frame = reader.next()) {
        const std::optional<ConsoleCommand> command = decodeConsoleFrame(*frame);
        check(command.has_value() && command->code != kLeadByte);
        last = frame;
    }
    return last;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    orvix::fuzz::ChunkCuts cuts(data[0]);
    ++data;
    --size;

    ConsoleFrameReader reader;
    std::size_t frames = 0;
    for (std::size_t at = 0; at < size;) {
        const std::size_t chunk = cuts.next();
        const std::size_t end = at + chunk < size ? at + chunk : size;
        reader.append(Block(data + at, end - at));
        at = end;
        while (reader.next())
            ++frames;
    }
    check(frames * kConsoleFrameSize <= size);

    // A write with an RX delay whose low byte is a lead byte.
    SettingsRecord record;
    record.rxDelay = 255;
    const ConsoleFrame sent = encodeConsoleFrame(CommandCode::WriteSettings, record);
    reader.append(sent);
    const std::optional<ConsoleFrame> last = drain(reader);
    check(last == sent);
    check(decodeConsoleFrame(*last)->record == record);
    return 0;
}
