#pragma once

#include "phase/phase_table.h"
#include "unit/frames.h"
#include "sim/unit_engine.h"

#include <chrono>
#include <span>

namespace orvix::testing {

// A scan from the simulated unit on a fake clock: the unit's scan points,
// in the order it sends them, each entered into the table.
class SimulatedScan {
public:
    explicit SimulatedScan(phase::PhaseTable& table, std::uint64_t seed = 1)
        : table_(table), engine_(scanOnly(seed))
    {
        engine_.feed(unit::encodeConsoleFrame(unit::CommandCode::StartScan), now_);  // the acknowledgement
    }

    // Runs the unit's clock until `count` more points have been entered.
    void points(int count)
    {
        while (count > 0 && engine_.scanning()) {
            now_ += std::chrono::milliseconds{1};
            // With status frames off, the unit sends nothing but whole scan points.
            const std::vector<std::uint8_t> out = engine_.advance(now_);
            for (std::size_t at = 0; at + unit::kUnitFrameSize <= out.size(); at += unit::kUnitFrameSize) {
                table_.applyScanPoint(*unit::decodeScanPoint(std::span(out).subspan(at, unit::kUnitFrameSize)));
                --count;
            }
        }
    }

private:
    static sim::UnitOptions scanOnly(std::uint64_t seed)
    {
        sim::UnitOptions options;
        options.statusRate = 0;
        options.seed = seed;
        return options;
    }

    phase::PhaseTable& table_;
    sim::UnitEngine engine_;
    std::chrono::milliseconds now_{0};
};

} // namespace orvix::testing
