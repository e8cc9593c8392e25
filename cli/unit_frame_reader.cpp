#include "unit_frame_reader.h"

#include <algorithm>

namespace orvix::cli {

namespace {

using link::CommandCode;
constexpr std::uint8_t kLead = 0xFF;

bool isFrameCode(std::uint8_t byte)
{
    return byte == link::toByte(CommandCode::Status) || byte == link::toByte(CommandCode::StartScan);
}

// Whether the bytes can begin a frame: the lead bytes and the code as far as they reach.
bool couldBeginFrame(link::Block bytes)
{
    return (bytes.size() < 1 || bytes[0] == kLead) && (bytes.size() < 2 || bytes[1] == kLead) &&
           (bytes.size() < 3 || isFrameCode(bytes[2]));
}

} // namespace

void UnitFrameReader::feed(link::Block bytes, const FrameHandler& onFrame)
{
    pending_.insert(pending_.end(), bytes.begin(), bytes.end());
    const link::Block all(pending_);
    std::size_t at = 0;
    while (at < all.size()) {
        const link::Block rest = all.subspan(at);
        const link::Block head = rest.first(std::min<std::size_t>(rest.size(), 3));
        if (!couldBeginFrame(head)) {
            skipStray(1);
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

void UnitFrameReader::skipStray(std::size_t count)
{
    if (!inStray_)
        ++strayStretches_;
    inStray_ = true;
    strayBytes_ += count;
}

} // namespace orvix::cli
