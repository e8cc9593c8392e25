#pragma once

#include "unit_state.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

namespace orvix::exporter {

// Where the exporter is with one unit.
enum class UnitPhase : std::uint8_t {
    Connecting,       // opening the port and running the connect exchange
    ReadingSettings,  // the settings read
    Streaming,        // reading the status frames: the unit is up
    Backoff,          // waiting to try again after a failure
    Released,         // disconnected for service, left alone until a time or a resume
};

// Retries come 1 s after the first failure in a row, then twice as long
// after each, up to 60 s.
inline constexpr std::chrono::milliseconds kFirstRetry{1000};
inline constexpr std::chrono::milliseconds kLongestRetry{60000};
// A streaming unit that sends no status frame for this long (ten times the
// unit's own pace, fifty frames) is taken as silent.
inline constexpr std::chrono::milliseconds kSilenceLimit{5000};
// A connection that streamed this long before it failed starts the
// retries from the first again: the unit was fine, not flapping.
inline constexpr std::chrono::milliseconds kSteadyAfter{60000};

// The wait before the next try after `failuresInARow` failures (1 and up).
// `jitter` in [0, 1) takes up to half of it off, so that units lost
// together (a site's network, a server restarted) do not all come back in
// the same instant.
std::chrono::milliseconds retryDelay(int failuresInARow, double jitter);

// When to connect, retry, and give a unit up as silent: a pure rule over
// the times it is told, which its adapter turns into opening and closing
// ports, exchanges and a timer. Events that do not fit the phase (a frame
// that lands after a failure, a failure after a release) change nothing.
class SupervisionRule {
public:
    // Each call gives a new number in [0, 1).
    using Jitter = std::function<double()>;

    // Begins by connecting.
    explicit SupervisionRule(Jitter jitter) : jitter_(std::move(jitter)) {}

    UnitPhase phase() const { return phase_; }
    bool up() const { return phase_ == UnitPhase::Streaming; }
    // When timeUp() is due: the end of a backoff or a release, or the
    // moment a streaming unit counts as silent; nothing while the port or an
    // exchange is awaited.
    std::optional<Instant> deadline() const;
    std::optional<Instant> releasedUntil() const;
    int failuresInARow() const { return failures_; }

    // The port opened and the connect exchange passed.
    void connected(Instant now);
    // The settings read passed: streaming from here.
    void settingsRead(Instant now);
    void statusFrame(Instant now);
    // The port did not open or was lost, or an exchange failed.
    void failed(Instant now);
    // The deadline has come.
    void timeUp(Instant now);
    // Leave the unit alone until `until`, whatever it is doing.
    void release(Instant until);
    // A released unit is connected again at once.
    void resume();

private:
    UnitPhase phase_ = UnitPhase::Connecting;
    Jitter jitter_;
    int failures_ = 0;
    Instant streamingSince_{};
    Instant lastHeard_{};
    Instant waitUntil_{};
};

} // namespace orvix::exporter
