#include "flood_line.h"

#include "link/command_code.h"
#include "link/frames.h"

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
        std::vector<std::uint8_t> frame(link::kUnitFrameSize, 0);
        frame[0] = frame[1] = 0xFF;
        frame[2] = link::toByte(link::CommandCode::Status);
        for (std::size_t ch = 0; ch < link::kChannelCount; ++ch) {
            const std::size_t group = link::kChannelGroupOffsets[ch];
            frame[group + link::kSignalOffset] = static_cast<std::uint8_t>((i * 7 + static_cast<int>(ch)) % 106);
            frame[group + link::kStatusBitsOffset] = static_cast<std::uint8_t>(i % 32);
            frame[group + link::kNoiseOffset] = static_cast<std::uint8_t>((i * 3 + static_cast<int>(ch)) % 211);
        }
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
