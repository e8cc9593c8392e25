#include "unit_engine.h"

#include "unit/frames.h"
#include "unit/presets.h"

#include <algorithm>

namespace orvix::sim {

namespace {

using unit::CommandCode;

// Own streams for the levels and for the faults, so that switching a fault on
// leaves the measured levels of a seed as they were.
constexpr std::uint64_t kFaultStream = 0xFA017ULL;
constexpr std::uint64_t kLineStream = 0x11AEULL;

} // namespace

unit::SettingsRecord UnitEngine::factorySettings()
{
    unit::SettingsRecord record;  // antenna mode 1 and every minimum
    record.phase = 100;
    for (unit::ChannelSensitivity& ch : record.channels)
        ch = unit::kMiddlePreset.values;
    return record;
}

UnitEngine::UnitEngine(const UnitOptions& options, Millis start)
    : options_(options),
      statusRate_(options.faults.silent ? 0 : std::max(options.statusRate, 0)),
      statusEpoch_(start),
      settings_(factorySettings()),
      model_(options.seed, options.noiseBurstEvery),
      randomLevels_(options.seed),
      transmitter_(options.faults, options.seed ^ kLineStream),
      faultRandom_(options.seed ^ kFaultStream),
      nextStatus_(statusRate_ > 0 ? statusSlot(statusSlots_) : start)
{
    if (options.faults.hangupAfter)
        hangupAt_ = start + *options.faults.hangupAfter;
}

std::vector<std::uint8_t> UnitEngine::feed(std::span<const std::uint8_t> bytes, Millis now)
{
    // A command is answered before a status frame falling due in the same
    // millisecond: the console has just flushed, and a frame ahead of the
    // reply would fail the exchange's test.
    runUntil(now - Millis{1});
    if (hungUp_)
        return {};
    reader_.append(bytes);
    while (const std::optional<unit::ConsoleFrame> frame = reader_.next())
        handle(*unit::decodeConsoleFrame(*frame), now);
    return advance(now);
}

std::vector<std::uint8_t> UnitEngine::advance(Millis now)
{
    runUntil(now);
    if (hungUp_)
        return {};
    return transmitter_.take(now);
}

std::optional<Millis> UnitEngine::nextDue() const
{
    if (hungUp_)
        return std::nullopt;
    std::optional<Millis> due = transmitter_.nextDue();
    auto consider = [&due](Millis at) { due = due ? std::min(*due, at) : at; };
    if (statusRate_ > 0)
        consider(nextStatus_);
    if (scanning_)
        consider(nextPoint_);
    if (hangupAt_)
        consider(*hangupAt_);
    return due;
}

// Runs the unit's own timeline (status frames, scan points, the hang-up) in
// time order, so the output does not depend on how often the caller looks.
void UnitEngine::runUntil(Millis now)
{
    for (;;) {
        if (hungUp_)
            return;
        const bool statusDue = statusRate_ > 0 && nextStatus_ <= now;
        const bool pointDue = scanning_ && nextPoint_ <= now;
        const bool hangupDue = hangupAt_ && *hangupAt_ <= now;
        if (!statusDue && !pointDue && !hangupDue)
            return;

        const Millis never = Millis::max();
        const Millis statusAt = statusDue ? nextStatus_ : never;
        const Millis pointAt = pointDue ? nextPoint_ : never;
        const Millis hangupAt = hangupDue ? *hangupAt_ : never;

        if (hangupAt <= statusAt && hangupAt <= pointAt) {
            hungUp_ = true;
            transmitter_.clear();
        } else if (pointAt <= statusAt) {
            sendScanPoint(nextPoint_);
            // Held up (the host was busy), the unit goes on a pace after it
            // resumes rather than sending the overdue points at once.
            nextPoint_ = std::max(nextPoint_, now) + options_.scanPace;
            scanning_ = ++scanIndex_ < unit::kScanPointsPerScan;
        } else {
            if (!scanning_)
                sendStatus(nextStatus_);
            nextStatus_ = statusSlot(++statusSlots_);
        }
    }
}

void UnitEngine::handle(const unit::ConsoleCommand& command, Millis now)
{
    if (options_.faults.silent)
        return;

    const std::uint8_t code = command.code;
    bool replied = false;
    switch (static_cast<CommandCode>(code)) {
    case CommandCode::ReadSettings:
        replied = reply(CommandCode::ReadSettings, now, true);
        break;
    case CommandCode::WriteSettings:
        // Ranges are the console's business.
        settings_ = *command.record;
        replied = reply(CommandCode::WriteSettings, now, false);
        break;
    case CommandCode::FactoryReset:
        settings_ = factorySettings();
        replied = reply(CommandCode::FactoryReset, now, true);
        break;
    case CommandCode::Disconnect:
        scanning_ = false;  // nobody is left to read the points
        replied = reply(CommandCode::Disconnect, now, false);
        break;
    case CommandCode::StartScan:
        // A repeated start (its acknowledgement was lost) starts afresh.
        scanning_ = true;
        scanIndex_ = 0;
        nextPoint_ = now + kScanPause;
        replied = reply(CommandCode::StartScan, now, false);
        break;
    case CommandCode::StopScan:
        scanning_ = false;
        replied = reply(CommandCode::StopScan, now, false);
        break;
    default:
        break;  // not a command: the unit ignores it
    }
    if (onHandled)
        onHandled({code, replied, settings_});
}

bool UnitEngine::reply(CommandCode code, Millis now, bool withSettings)
{
    if (faultRandom_.chance(options_.faults.dropReplies))
        return false;
    const Millis at = now + options_.faults.replyDelay;
    if (options_.faults.statusBeforeReply)
        sendStatus(at);
    transmitter_.send(withSettings ? unit::encodeSettingsReply(code, settings_) : unit::encodeAcknowledgement(code),
                      at);
    return true;
}

void UnitEngine::sendStatus(Millis at)
{
    unit::StatusReading reading;
    switch (options_.levels) {
    case Levels::Gentle: reading = model_.measure(settings_, at); break;
    case Levels::Random: reading = randomLevels_.next(); break;
    case Levels::Steady: reading = RandomLevels(options_.seed).next(); break;
    }
    transmitter_.send(unit::encodeStatusFrame(reading), at);
}

void UnitEngine::sendScanPoint(Millis at)
{
    const int section = scanIndex_ / unit::kPhasesPerHalf;
    const int phase = scanIndex_ % unit::kPhasesPerHalf;
    unit::ScanPoint point;
    point.phase = static_cast<std::uint8_t>(phase);
    point.syncSection = static_cast<std::uint8_t>(section);
    point.noise = model_.scanNoise(settings_, section, phase);
    transmitter_.send(unit::encodeScanPoint(point), at);
}

} // namespace orvix::sim
