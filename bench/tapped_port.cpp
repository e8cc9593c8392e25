#include "tapped_port.h"

#include "process_stats.h"

#include <algorithm>

namespace orvix::bench {

TappedPort::TappedPort(link::SerialPort& inner) : inner_(inner)
{
    inner_.setEventHandler([this](link::PortEvent event) { notify(event); });
}

std::vector<std::uint8_t> TappedPort::readAll()
{
    std::vector<std::uint8_t> bytes = inner_.readAll();
    largestRead_ = std::max(largestRead_, bytes.size());
    if (recording_)
        reads_.push_back({monotonicNs(), bytes});
    return bytes;
}

} // namespace orvix::bench
