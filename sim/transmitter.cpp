/*
 * Holds the unit's outgoing bytes as timed chunks in a deque and hands out whatever is due. send
 * may first add a few random bytes, then queues the frame whole or split into small chunks. Every
 * chunk is timed no earlier than lineFreeAt_, so the queue's times never decrease. take and
 * nextDue depend on that, since they look only at the front.
 */
#include "transmitter.h"

#include "unit/frames.h"

#include <algorithm>

namespace orvix::sim {

Transmitter::Transmitter(const Faults& faults, std::uint64_t seed)
    : garbage_(faults.garbage), chunked_(faults.chunked), random_(seed)
{
}

void Transmitter::send(std::span<const std::uint8_t> frame, Millis at)
{
    std::vector<std::uint8_t> bytes;
    if (garbage_ && random_.chance(0.25)) {
        // Never the lead byte, so garbage cannot pass for the start of a frame.
        const int count = random_.between(1, 6);
        for (int i = 0; i < count; ++i)
            bytes.push_back(static_cast<std::uint8_t>(random_.between(0, unit::kLeadByte - 1)));
    }
    bytes.insert(bytes.end(), frame.begin(), frame.end());

    // A frame sent for 40 ms while the line is free from 52 ms starts at 52.
    Millis when = std::max(at, lineFreeAt_);
    if (!chunked_) {
        queue_.push_back({when, std::move(bytes)});
        lineFreeAt_ = when;
        return;
    }
    for (std::size_t from = 0; from < bytes.size();) {
        // Clamped to what is left: with 3 bytes left and 5 drawn, the last chunk holds 3.
        const auto size = std::min<std::size_t>(static_cast<std::size_t>(random_.between(1, 6)), bytes.size() - from);
        queue_.push_back({when, {bytes.begin() + static_cast<std::ptrdiff_t>(from),
                                 bytes.begin() + static_cast<std::ptrdiff_t>(from + size)}});
        from += size;
        if (from < bytes.size())
            when += Millis{random_.between(1, 3)};
    }
    lineFreeAt_ = when + Millis{1};  // so that the next frame's first chunk is a write of its own
}

std::vector<std::uint8_t> Transmitter::take(Millis now)
{
    std::vector<std::uint8_t> out;
    while (!queue_.empty() && queue_.front().at <= now) {
        out.insert(out.end(), queue_.front().bytes.begin(), queue_.front().bytes.end());
        queue_.pop_front();
    }
    return out;
}

std::optional<Millis> Transmitter::nextDue() const
{
    if (queue_.empty())
        return std::nullopt;
    return queue_.front().at;
}

} // namespace orvix::sim
