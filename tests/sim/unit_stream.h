#pragma once

#include "sim/unit_engine.h"

#include "unit/frames.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace orvix::testing {

using std::chrono::milliseconds;

// What a unit sent, and when.
struct Piece {
    milliseconds at;
    std::vector<std::uint8_t> bytes;
};

// Runs the engine's clock from `from` to `to` one millisecond at a time,
// keeping every non-empty output.
inline std::vector<Piece> runClock(sim::UnitEngine& engine, milliseconds from, milliseconds to)
{
    std::vector<Piece> pieces;
    for (milliseconds t = from; t <= to; t += milliseconds{1}) {
        std::vector<std::uint8_t> out = engine.advance(t);
        if (!out.empty())
            pieces.push_back({t, std::move(out)});
    }
    return pieces;
}

inline std::vector<std::uint8_t> joined(const std::vector<Piece>& pieces)
{
    std::vector<std::uint8_t> all;
    for (const Piece& p : pieces)
        all.insert(all.end(), p.bytes.begin(), p.bytes.end());
    return all;
}

// Cuts a clean unit stream into frames through the link's decoders: status
// frames and scan points are 15 bytes, replies 24; a scan point differs from
// the scan-start acknowledgement by its valid flag. Stops at the first byte
// that does not start a frame; `consumed` then falls short of the stream's size.
struct UnitFrames {
    std::vector<std::vector<std::uint8_t>> frames;
    std::size_t consumed = 0;
};

inline std::size_t unitFrameSize(unit::Block rest)
{
    if (unit::decodeStatusFrame(rest))
        return unit::kUnitFrameSize;
    if (const std::optional<unit::ScanPoint> point = unit::decodeScanPoint(rest); point && point->valid)
        return unit::kUnitFrameSize;
    using unit::CommandCode;
    for (CommandCode code : {CommandCode::ReadSettings, CommandCode::FactoryReset, CommandCode::WriteSettings,
                             CommandCode::Disconnect, CommandCode::StartScan, CommandCode::StopScan}) {
        if (unit::hasHeader(rest, code))
            return unit::kReplySize;
    }
    return 0;
}

inline UnitFrames unitFrames(std::span<const std::uint8_t> stream)
{
    UnitFrames split;
    std::size_t& at = split.consumed;
    while (at < stream.size()) {
        const std::size_t size = unitFrameSize(stream.subspan(at));
        if (size == 0 || at + size > stream.size())
            break;
        split.frames.emplace_back(stream.begin() + static_cast<std::ptrdiff_t>(at),
                                  stream.begin() + static_cast<std::ptrdiff_t>(at + size));
        at += size;
    }
    return split;
}

} // namespace orvix::testing
