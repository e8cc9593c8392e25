#include "unit_frame_reader.h"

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

} // namespace

void UnitFrameReader::feed(link::Block bytes, const FrameHandler& onFrame)
{
    pending_.insert(pending_.end(), bytes.begin(), bytes.end());
    const link::Block all(pending_);
    std::size_t at = 0;
    while (at < all.size()) {
        const link::Block rest = all.subspan(at);
        if (!couldBeginFrame(rest)) {
            skipStrayByte();
            ++at;
            continue;
        }
        if (rest.size() < link::kUnitFrameSize)
            break;  // a frame's start; the rest comes with a later read
        inStray_ = false;
        onFrame(rest.first(link::kUnitFrameSize));
        at += link::kUnitFrameSize;
    }
    pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(at));
}

void UnitFrameReader::skipStrayByte()
{
    if (!inStray_)
        ++strayStretches_;
    inStray_ = true;
    ++strayBytes_;
}

} // namespace orvix::cli
