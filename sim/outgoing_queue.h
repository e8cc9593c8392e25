#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace orvix::sim {

// Bytes on their way out of a non-blocking descriptor. A console that does
// not read must not stall the unit: past kLimit, new bytes are dropped, as a
// real line would lose them in the PC's full buffer.
class OutgoingQueue {
public:
    static constexpr std::size_t kLimit = 4096;

    void push(std::span<const std::uint8_t> bytes);
    // Writes what the descriptor takes now; false on a hard error.
    bool flush(int fd);
    bool empty() const { return pending_.empty(); }
    std::size_t dropped() const { return dropped_; }

private:
    std::vector<std::uint8_t> pending_;
    std::size_t dropped_ = 0;
};

} // namespace orvix::sim
