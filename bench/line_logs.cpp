/*
 * Reads the two line logs of a live run and measures how late the console paints each status
 * frame. The unit's log holds every write and the byte count of every read; the console's log
 * holds the bytes it read and the times it painted. statusLatencies joins both writes into one
 * stream and finds where the console's first bytes sit in it. It then walks the console's reads
 * through that stream to pair each frame that moved a bar with the write that finished it and the
 * next paint. consoleFrameArrivals uses only the unit's read counts.
 */
#include "line_logs.h"

#include "console/bar_geometry.h"
#include "console/monitor_reading.h"
#include "unit/frames.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>

namespace orvix::bench {

namespace {

std::vector<std::uint8_t> fromHex(const std::string& hex)
{
    std::vector<std::uint8_t> bytes;
    // Two hex digits per byte; a trailing odd digit is dropped by the loop bound.
    bytes.reserve(hex.size() / 2);
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return bytes;
}

// Calls `take(kind, ns, rest of line)` for each line of a log.
template <typename Take>
void readLines(const std::string& path, Take take)
{
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        char kind = 0;
        std::int64_t ns = 0;
        std::string rest;
        // Only the first word after the time lands in rest. A line that fails to parse leaves kind
        // at 0, which neither reader accepts.
        fields >> kind >> ns >> rest;
        take(kind, ns, rest);
    }
}

// Where the console's first bytes begin in the unit's stream: the console
// opened the line some time after the unit began to write.
std::optional<std::size_t> alignment(const std::vector<std::uint8_t>& written,
                                     const std::vector<std::uint8_t>& received)
{
    constexpr std::size_t kProbe = 600;
    // Only the first 600 received bytes, or fewer if fewer came, are searched for in the written
    // stream.
    const std::size_t probe = std::min(kProbe, received.size());
    const auto found = std::search(written.begin(), written.end(), received.begin(),
                                   received.begin() + static_cast<std::ptrdiff_t>(probe));
    // Nothing received, or no match, means the two sides cannot be lined up.
    if (probe == 0 || found == written.end())
        return std::nullopt;
    return static_cast<std::size_t>(found - written.begin());
}

// Where the six bars stand for a frame's levels.
std::vector<console::BarPixels> barsOf(const console::Levels& levels)
{
    std::vector<console::BarPixels> bars;
    // Signal then noise for each channel, so two bars per channel in a fixed order, which lets two
    // frames be compared with ==.
    for (std::size_t ch = 0; ch < unit::kChannelCount; ++ch) {
        bars.push_back(console::barPixels(levels.signal[ch]));
        bars.push_back(console::barPixels(levels.noise[ch]));
    }
    return bars;
}

} // namespace

UnitLog readUnitLog(const std::string& path)
{
    UnitLog log;
    readLines(path, [&log](char kind, std::int64_t ns, const std::string& rest) {
        if (kind == 'w')
            log.writes.push_back({ns, fromHex(rest)});
        else if (kind == 'r')
            log.reads.push_back({ns, std::vector<std::uint8_t>(std::stoul(rest))});
    });
    return log;
}

ConsoleLog readConsoleLog(const std::string& path)
{
    ConsoleLog log;
    readLines(path, [&log](char kind, std::int64_t ns, const std::string& rest) {
        if (kind == 'r')
            log.reads.push_back({ns, fromHex(rest)});
        else if (kind == 'p')
            log.paints.push_back(ns);
    });
    // Sorted so that statusLatencies can find the first paint at or after a read with lower_bound.
    std::sort(log.paints.begin(), log.paints.end());
    return log;
}

Latencies statusLatencies(const UnitLog& unit, const ConsoleLog& console)
{
    std::vector<std::uint8_t> written;
    // For writes of 10 and 20 bytes this holds {10, 30}.
    std::vector<std::size_t> writeEnds;  // one past the last byte of each write
    for (const LineEvent& w : unit.writes) {
        written.insert(written.end(), w.bytes.begin(), w.bytes.end());
        writeEnds.push_back(written.size());
    }
    std::vector<std::uint8_t> received;
    for (const LineEvent& r : console.reads)
        received.insert(received.end(), r.bytes.begin(), r.bytes.end());

    Latencies result;
    const std::optional<std::size_t> start = alignment(written, received);
    if (!start)
        return result;
    result.aligned = true;
    for (std::size_t i = 0; i < received.size(); ++i) {
        // A received byte counts as stray if it runs past the end of the written stream or differs
        // from the byte at the same place after the aligned start.
        if (*start + i >= written.size() || written[*start + i] != received[i])
            ++result.strayBytes;
    }
    if (!console.reads.empty()) {
        const std::int64_t from = console.reads.front().ns;
        const std::int64_t to = console.reads.back().ns;
        for (const LineEvent& w : unit.writes) {
            if (w.ns >= from && w.ns <= to)
                result.framesWritten += w.bytes.size() / unit::kUnitFrameSize;
        }
    }

    std::size_t offset = *start;
    std::vector<console::BarPixels> shown;
    for (const LineEvent& read : console.reads) {
        // The block read here is taken to start with a frame, so that frame's last byte is at
        // offset plus one frame size less one.
        const std::size_t frameLast = offset + unit::kUnitFrameSize - 1;
        // Advanced before any skip, so later reads stay lined up with the written stream.
        offset += read.bytes.size();
        const std::optional<console::Levels> levels = console::readMonitorBlock(read.bytes).levels;
        if (!levels)
            continue;
        ++result.framesRead;
        std::vector<console::BarPixels> bars = barsOf(*levels);
        // The bars did not move by a pixel, so no paint is expected and no latency is kept.
        if (bars == shown)
            continue;
        shown = std::move(bars);
        // The first write whose end lies past frameLast is the one holding that byte. With
        // writeEnds {10, 30}, a frameLast of 9 picks write 0 and a frameLast of 10 picks write 1.
        const auto write = std::upper_bound(writeEnds.begin(), writeEnds.end(), frameLast);
        const auto paint = std::lower_bound(console.paints.begin(), console.paints.end(), read.ns);
        if (write == writeEnds.end() || paint == console.paints.end())
            continue;
        const std::int64_t writtenNs = unit.writes[static_cast<std::size_t>(write - writeEnds.begin())].ns;
        result.ms.push_back(static_cast<double>(*paint - writtenNs) / 1e6);
    }
    return result;
}

std::vector<std::int64_t> consoleFrameArrivals(const UnitLog& unit)
{
    std::vector<std::int64_t> arrivals;
    std::size_t total = 0;
    for (const LineEvent& read : unit.reads) {
        total += read.bytes.size();
        // Each time the running total passes a multiple of the frame size, one arrival is stamped
        // with this read's time. With 8-byte frames, reads of 5 and then 12 bytes give totals 5
        // and 17, so two arrivals both carry the second read's time.
        while ((arrivals.size() + 1) * unit::kConsoleFrameSize <= total)
            arrivals.push_back(read.ns);
    }
    return arrivals;
}

} // namespace orvix::bench
