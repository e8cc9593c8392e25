#include "unit_frame_reader.h"

#include <algorithm>

namespace orvix::unit {

namespace {

bool isFrameCode(std::uint8_t byte)
{
    return byte == toByte(CommandCode::Status) || byte == toByte(CommandCode::StartScan);
}

constexpr std::size_t kHeaderSize = kUnitLeadCount + 1;  // the lead bytes and the code

// Whether the bytes can begin a frame: the header as far as they reach.
bool couldBeginFrame(Block bytes)
{
    for (std::size_t i = 0; i < bytes.size() && i < kHeaderSize; ++i) {
        const bool fits = i < kUnitLeadCount ? bytes[i] == kLeadByte : isFrameCode(bytes[i]);
        if (!fits)
            return false;
    }
    return true;
}

BlockPart partOf(Block frame)
{
    using Kind = BlockPart::Kind;
    if (const std::optional<ScanPoint> point = decodeScanPoint(frame))
        return {.kind = Kind::ScanPoint, .phase = point->phase};
    return {.kind = Kind::StatusFrame};
}

// Collects the parts of one read; stretches of the pending bytes that came
// with earlier reads were told with those.
class ReadingOfRead {
public:
    explicit ReadingOfRead(std::size_t carried) : carried_(carried) {}

    void note(BlockPart part, std::size_t from, std::size_t to)
    {
        from = std::max(from, carried_);
        if (to <= from)
            return;
        part.size = to - from;
        const bool joins = !parts_.empty() && part.kind == BlockPart::Kind::NotAFrame &&
                           parts_.back().kind == BlockPart::Kind::NotAFrame;
        if (joins)
            parts_.back().size += part.size;
        else
            parts_.push_back(part);
    }

    BlockReading take() { return std::move(parts_); }

private:
    std::size_t carried_;
    BlockReading parts_;
};

} // namespace

BlockReading UnitFrameReader::feed(Block bytes, const FrameHandler& onFrame)
{
    ReadingOfRead reading(pending_.size());
    pending_.insert(pending_.end(), bytes.begin(), bytes.end());
    const Block all(pending_);
    std::size_t at = 0;
    while (at < all.size()) {
        const Block rest = all.subspan(at);
        if (!couldBeginFrame(rest)) {
            skipStrayByte();
            reading.note({.kind = BlockPart::Kind::NotAFrame}, at, at + 1);
            ++at;
            continue;
        }
        if (rest.size() < kUnitFrameSize) {
            // a frame's start; the rest comes with a later read
            reading.note({.kind = BlockPart::Kind::Held}, at, all.size());
            break;
        }
        inStray_ = false;
        const Block frame = rest.first(kUnitFrameSize);
        reading.note(partOf(frame), at, at + kUnitFrameSize);
        onFrame(frame);
        at += kUnitFrameSize;
    }
    pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(at));
    return reading.take();
}

void UnitFrameReader::skipStrayByte()
{
    if (!inStray_)
        ++strayStretches_;
    inStray_ = true;
    ++strayBytes_;
}

} // namespace orvix::unit
