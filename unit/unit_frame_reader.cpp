#include "unit_frame_reader.h"

#include <algorithm>

namespace orvix::cli {

namespace {

using link::CommandCode;
using link::kLeadByte;

bool isFrameCode(std::uint8_t byte)
{
    return byte == link::toByte(CommandCode::Status) || byte == link::toByte(CommandCode::StartScan);
}

constexpr std::size_t kHeaderSize = link::kUnitLeadCount + 1;  // the lead bytes and the code

// Whether the bytes can begin a frame: the header as far as they reach.
bool couldBeginFrame(link::Block bytes)
{
    for (std::size_t i = 0; i < bytes.size() && i < kHeaderSize; ++i) {
        const bool fits = i < link::kUnitLeadCount ? bytes[i] == kLeadByte : isFrameCode(bytes[i]);
        if (!fits)
            return false;
    }
    return true;
}

link::BlockPart partOf(link::Block frame)
{
    using Kind = link::BlockPart::Kind;
    if (const std::optional<link::ScanPoint> point = link::decodeScanPoint(frame))
        return {.kind = Kind::ScanPoint, .phase = point->phase};
    return {.kind = Kind::StatusFrame};
}

// Collects the parts of one read; stretches of the pending bytes that came
// with earlier reads were told with those.
class ReadingOfRead {
public:
    explicit ReadingOfRead(std::size_t carried) : carried_(carried) {}

    void note(link::BlockPart part, std::size_t from, std::size_t to)
    {
        from = std::max(from, carried_);
        if (to <= from)
            return;
        part.size = to - from;
        const bool joins = !parts_.empty() && part.kind == link::BlockPart::Kind::NotAFrame &&
                           parts_.back().kind == link::BlockPart::Kind::NotAFrame;
        if (joins)
            parts_.back().size += part.size;
        else
            parts_.push_back(part);
    }

    link::BlockReading take() { return std::move(parts_); }

private:
    std::size_t carried_;
    link::BlockReading parts_;
};

} // namespace

link::BlockReading UnitFrameReader::feed(link::Block bytes, const FrameHandler& onFrame)
{
    ReadingOfRead reading(pending_.size());
    pending_.insert(pending_.end(), bytes.begin(), bytes.end());
    const link::Block all(pending_);
    std::size_t at = 0;
    while (at < all.size()) {
        const link::Block rest = all.subspan(at);
        if (!couldBeginFrame(rest)) {
            skipStrayByte();
            reading.note({.kind = link::BlockPart::Kind::NotAFrame}, at, at + 1);
            ++at;
            continue;
        }
        if (rest.size() < link::kUnitFrameSize) {
            // a frame's start; the rest comes with a later read
            reading.note({.kind = link::BlockPart::Kind::Held}, at, all.size());
            break;
        }
        inStray_ = false;
        const link::Block frame = rest.first(link::kUnitFrameSize);
        reading.note(partOf(frame), at, at + link::kUnitFrameSize);
        onFrame(frame);
        at += link::kUnitFrameSize;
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

} // namespace orvix::cli
