/*
 * Buffers bytes for a non-blocking descriptor, refusing any whole push that would pass kLimit, and
 * writes out as much as the descriptor will take.
 */
#include "outgoing_queue.h"

#include <cerrno>
#include <unistd.h>

namespace orvix::sim {

void OutgoingQueue::push(std::span<const std::uint8_t> bytes)
{
    if (pending_.size() + bytes.size() > kLimit) {
        dropped_ += bytes.size();
        return;
    }
    pending_.insert(pending_.end(), bytes.begin(), bytes.end());
}

bool OutgoingQueue::flush(int fd)
{
    while (!pending_.empty()) {
        const ssize_t written = ::write(fd, pending_.data(), pending_.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            // A full descriptor is not a hard error: the rest stays queued for the next flush.
            return errno == EAGAIN || errno == EWOULDBLOCK;
        }
        pending_.erase(pending_.begin(), pending_.begin() + written);
    }
    return true;
}

} // namespace orvix::sim
