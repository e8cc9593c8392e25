#pragma once

#include "random.h"
#include "random_levels.h"
#include "signal_model.h"
#include "transmitter.h"
#include "unit_options.h"

#include "unit/command_code.h"
#include "unit/console_frame_reader.h"
#include "unit/frames.h"
#include "unit/settings_record.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace orvix::sim {

using Millis = std::chrono::milliseconds;

// The unit as a protocol engine: console bytes in, unit bytes out, on a clock
// that the caller passes in (time since the unit was switched on). Nothing
// here reads a clock or does I/O, so a transport decides when time passes.
//
// Replies go out at once. After a scan-start acknowledgement the unit waits
// kScanPause, longer than the console's 300 ms poll, so that no scan point
// lands in the block the scan-start exchange reads; then one point every
// scan pace, the 2T SYNC half (phases 0..199) and then the 1T SYNC half.
// Points never bunch, as the console reads only the first frame of a block:
// if the caller comes late, the next point follows a pace after that.
// Status frames pause while a scan runs, as the unit is busy measuring.
class UnitEngine {
public:
    static constexpr Millis kScanPause{500};

    // Factory settings: the Middle preset on every channel, phase 100,
    // antenna mode 1 and the rest at their minimums.
    static unit::SettingsRecord factorySettings();

    // One console frame handled; `replied` is false when the reply was dropped.
    struct Handled {
        std::uint8_t code = 0;
        bool replied = false;
        const unit::SettingsRecord& settings;
    };

    explicit UnitEngine(const UnitOptions& options, Millis start = Millis{0});

    // Console bytes received at `now`; returns every byte due by `now`.
    std::vector<std::uint8_t> feed(std::span<const std::uint8_t> bytes, Millis now);
    // Lets time run to `now`; returns every byte due by then.
    std::vector<std::uint8_t> advance(Millis now);
    // When the next output or hang-up falls due; nothing if never.
    std::optional<Millis> nextDue() const;

    bool hungUp() const { return hungUp_; }
    bool scanning() const { return scanning_; }
    const unit::SettingsRecord& settings() const { return settings_; }

    std::function<void(const Handled&)> onHandled;

private:
    void runUntil(Millis now);
    void handle(const unit::ConsoleCommand& command, Millis now);
    bool reply(unit::CommandCode code, Millis now, bool withSettings);
    void sendStatus(Millis at);
    void sendScanPoint(Millis at);

    UnitOptions options_;
    // Status frame n leaves at n * 1000 / rate ms, so that rates which do not
    // divide a second (768, the line's limit) still hold on average.
    Millis statusSlot(std::int64_t n) const { return statusEpoch_ + Millis{n * 1000 / statusRate_}; }

    int statusRate_ = 0;  // frames a second; 0: no status frames
    Millis statusEpoch_;
    std::int64_t statusSlots_ = 1;
    unit::SettingsRecord settings_;
    unit::ConsoleFrameReader reader_;
    SignalModel model_;
    RandomLevels randomLevels_;
    Transmitter transmitter_;
    Random faultRandom_;

    Millis nextStatus_;
    bool scanning_ = false;
    int scanIndex_ = 0;
    Millis nextPoint_{0};
    std::optional<Millis> hangupAt_;
    bool hungUp_ = false;
};

} // namespace orvix::sim
