#include "flood_line.h"

#include "unit/frames.h"

#include <poll.h>
#include <unistd.h>
#include <vector>

namespace orvix::bench {

namespace {

constexpr int kFramesPerWrite = 64;
constexpr int kPollMs = 50;  // how soon the writer notices it should stop

// Status frames with levels and status bits that change from frame to frame,
// so that every one redraws the bars.
std::vector<std::uint8_t> statusFrames()
{
    std::vector<std::uint8_t> bytes;
    for (int i = 0; i < kFramesPerWrite; ++i) {
        unit::StatusReading reading;
        for (std::size_t ch = 0; ch < unit::kChannelCount; ++ch) {
            const int c = static_cast<int>(ch);
            reading[ch] = {static_cast<std::uint8_t>((i * 7 + c) % 106), static_cast<std::uint8_t>(i % 32),
                           static_cast<std::uint8_t>((i * 3 + c) % 211)};
        }
        const unit::UnitFrame frame = unit::encodeStatusFrame(reading);
        bytes.insert(bytes.end(), frame.begin(), frame.end());
    }
    return bytes;
}

} // namespace

FloodLine::FloodLine()
{
    if (pty_.isOpen())
        writer_ = std::thread([this] { feed(); });
}

FloodLine::~FloodLine()
{
    stop_ = true;
    if (writer_.joinable())
        writer_.join();
}

void FloodLine::feed()
{
    const std::vector<std::uint8_t> frames = statusFrames();
    std::size_t at = 0;  // always a whole number of frames into `frames`, but for a short write
    while (!stop_) {
        pollfd pfd{pty_.master(), POLLOUT, 0};
        if (::poll(&pfd, 1, kPollMs) <= 0)
            continue;
        const ssize_t written = ::write(pty_.master(), frames.data() + at, frames.size() - at);
        if (written <= 0)
            continue;
        written_ += written;
        at = (at + static_cast<std::size_t>(written)) % frames.size();
    }
}

} // namespace orvix::bench
