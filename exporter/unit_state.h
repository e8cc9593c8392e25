#pragma once

#include "unit_list.h"

#include "unit/frames.h"
#include "unit/settings_record.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>

namespace orvix::exporter {

using Instant = std::chrono::steady_clock::time_point;

// What the exporter knows of one unit now, held as numbers: the latest
// status frame and the settings read at connect (for as long as the
// connection lasts), and counters over the exporter's whole run.
class UnitState {
public:
    explicit UnitState(UnitEntry entry) : entry_(std::move(entry)) {}

    const UnitEntry& entry() const { return entry_; }

    // A new try to connect: what the last connection said is gone, and
    // every try after the first is a reconnect.
    void connecting();
    void settingsRead(const unit::SettingsRecord& record) { settings_ = record; }
    // Every status frame, in the order it came. An alarm counts as an onset
    // when the frame before it on the same connection had it clear.
    void statusFrame(const unit::StatusReading& reading, Instant at);
    void strayBytes(std::uint64_t count) { strayBytes_ += count; }
    void exchangeFailed() { ++exchangeFailures_; }
    // Streaming with its settings read.
    void setUp(bool up) { up_ = up; }
    void setReleased(bool released) { released_ = released; }

    bool up() const { return up_; }
    bool released() const { return released_; }
    // While up: the settings read at connect, and the latest status frame once one came.
    std::optional<unit::SettingsRecord> settings() const { return up_ ? settings_ : std::nullopt; }
    std::optional<unit::StatusReading> latest() const { return up_ ? latest_ : std::nullopt; }
    // When the last status frame came, on any connection; nothing before the first.
    std::optional<Instant> lastFrameAt() const { return lastFrameAt_; }

    std::uint64_t statusFrames() const { return statusFrames_; }
    std::uint64_t strayByteCount() const { return strayBytes_; }
    std::uint64_t exchangeFailures() const { return exchangeFailures_; }
    std::uint64_t reconnects() const { return reconnects_; }
    std::uint64_t alarmOnsets(std::size_t channel) const { return alarmOnsets_[channel]; }

private:
    UnitEntry entry_;
    bool up_ = false;
    bool released_ = false;
    bool triedBefore_ = false;
    std::optional<unit::SettingsRecord> settings_;
    std::optional<unit::StatusReading> latest_;
    std::optional<Instant> lastFrameAt_;
    std::uint64_t statusFrames_ = 0;
    std::uint64_t strayBytes_ = 0;
    std::uint64_t exchangeFailures_ = 0;
    std::uint64_t reconnects_ = 0;
    std::array<std::uint64_t, unit::kChannelCount> alarmOnsets_{};
};

} // namespace orvix::exporter
