#include "console_frame_reader.h"

#include <algorithm>

namespace orvix::unit {

namespace {

bool leadRunAt(const std::vector<std::uint8_t>& bytes, std::size_t at)
{
    return at + kConsoleLeadCount <= bytes.size() &&
           std::all_of(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                       bytes.begin() + static_cast<std::ptrdiff_t>(at + kConsoleLeadCount),
                       [](std::uint8_t b) { return b == kLeadByte; });
}

// Where a frame could start: three leads followed by a code, or by nothing yet.
std::size_t findStart(const std::vector<std::uint8_t>& bytes, std::size_t from)
{
    for (std::size_t at = from; at + kConsoleLeadCount <= bytes.size(); ++at) {
        if (!leadRunAt(bytes, at))
            continue;
        if (at + kConsoleLeadCount == bytes.size() || bytes[at + kConsoleLeadCount] != kLeadByte)
            return at;
    }
    // Keep a trailing partial lead run: the rest of it may be on its way.
    std::size_t keep = 0;
    while (keep < kConsoleLeadCount - 1 && keep < bytes.size() && bytes[bytes.size() - 1 - keep] == kLeadByte)
        ++keep;
    return bytes.size() - keep;
}

} // namespace

void ConsoleFrameReader::append(std::span<const std::uint8_t> bytes)
{
    buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
}

std::optional<ConsoleFrame> ConsoleFrameReader::next()
{
    for (;;) {
        const std::size_t start = findStart(buffer_, 0);
        buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(start));
        if (buffer_.size() <= kConsoleLeadCount)
            return std::nullopt;

        // A new lead run inside the candidate: the candidate was cut short.
        const std::size_t end = std::min(buffer_.size(), kConsoleFrameSize);
        std::size_t restart = 0;
        for (std::size_t at = kConsoleLeadCount + 1; at < end && restart == 0; ++at) {
            if (leadRunAt(buffer_, at))
                restart = at;
        }
        if (restart != 0) {
            buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(restart));
            continue;
        }
        if (buffer_.size() < kConsoleFrameSize)
            return std::nullopt;

        ConsoleFrame frame{};
        std::copy_n(buffer_.begin(), kConsoleFrameSize, frame.begin());
        buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(kConsoleFrameSize));
        return frame;
    }
}

} // namespace orvix::unit
