#include "tapped_port.h"

#include "process_stats.h"

#include <algorithm>

namespace orvix::bench {

namespace {

// Room for a minute of the line's full rate, a block per frame.
constexpr std::size_t kReadsSetAside = 60 * 800;
constexpr std::size_t kBytesSetAside = 60 * 11520;

} // namespace

TappedPort::TappedPort(link::Port& inner) : inner_(inner)
{
    inner_.setEventHandler([this](link::PortEvent event) { notify(event); });
}

void TappedPort::record(bool on)
{
    if (on) {
        // Touched now, so that no page fault lands in the console's time.
        reads_.resize(kReadsSetAside);
        reads_.clear();
        bytes_.resize(kBytesSetAside);
        bytes_.clear();
    }
    recording_ = on;
}

std::vector<std::uint8_t> TappedPort::readAll()
{
    std::vector<std::uint8_t> bytes = inner_.readAll();
    largestRead_ = std::max(largestRead_, bytes.size());
    if (recording_) {
        reads_.push_back({monotonicNs(), bytes_.size(), bytes.size()});
        bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
    }
    return bytes;
}

} // namespace orvix::bench
