#pragma once

#include "unit/frames.h"
#include "unit/settings_record.h"
#include "tests/support/fake_port.h"
#include "tests/support/hex_bytes.h"
#include "tests/support/unit_frames.h"

#include <QByteArray>
#include <QMap>

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <utility>
#include <vector>

namespace orvix::testing {

// How long after a send a scripted unit answers.
inline constexpr milliseconds kReplyDelay{50};

// Which send the unit answers (counted from 1 over the whole exchange) and
// what it sends back, kReplyDelay after that send.
using Script = QMap<int, QByteArray>;

// The unit answers as scripted; `atSend` runs first at every send.
inline void playScript(FakePort& port, const Script& script, std::function<void()> atSend = {})
{
    port.onWrite = [&port, &script, atSend = std::move(atSend)](std::span<const std::uint8_t>) {
        if (atSend)
            atSend();
        const int send = static_cast<int>(port.sent.size());
        if (script.contains(send))
            port.deliverAfter(kReplyDelay, hexBytes(script.value(send)));
    };
}

// What a unit that answers everything holds: antenna TCTXRX, 1T SYNC, wide,
// phase 150, RX delay 800, alarm time 4, CH1 200/25/99, CH2 60/13/21, CH3 70/14/22.
inline constexpr unit::SettingsRecord kAnsweringUnitSettings{
    .antennaMode = 2,
    .syncMode = 1,
    .tagBandwidth = 1,
    .phase = 150,
    .rxDelay = 800,
    .alarmTime = 4,
    .channels = {{{200, 25, 99}, {60, 13, 21}, {70, 14, 22}}},
};

// Plays the unit by command: answers each console frame by its code (byte 3)
// kReplyDelay later, with the next reply queued for that code, else with the
// code's standing reply. A code with neither gets no answer.
class ScriptedUnit {
public:
    explicit ScriptedUnit(FakePort& port)
    {
        port.onWrite = [this, &port](std::span<const std::uint8_t> frame) {
            const std::uint8_t code = frame[3];
            if (const auto queue = queued_.find(code); queue != queued_.end() && !queue->second.empty()) {
                port.deliverAfter(kReplyDelay, queue->second.front());
                queue->second.pop_front();
            } else if (const auto reply = replies.find(code); reply != replies.end()) {
                port.deliverAfter(kReplyDelay, reply->second);
            }
        };
    }

    // A unit that knows every command: kAnsweringUnitSettings for read,
    // connect and reset, an acknowledgement for the rest.
    void answerEverything()
    {
        using unit::CommandCode;
        for (const CommandCode code : {CommandCode::ReadSettings, CommandCode::FactoryReset})
            replies[unit::toByte(code)] = settingsReply(code, kAnsweringUnitSettings);
        for (const CommandCode code :
             {CommandCode::WriteSettings, CommandCode::Disconnect, CommandCode::StartScan, CommandCode::StopScan})
            replies[unit::toByte(code)] = acknowledgement(code);
    }

    // Answers the next frame of `code` once, ahead of any standing reply.
    void answerOnce(unit::CommandCode code, std::vector<std::uint8_t> reply)
    {
        queued_[unit::toByte(code)].push_back(std::move(reply));
    }

    // The standing replies, by code.
    std::map<std::uint8_t, std::vector<std::uint8_t>> replies;

private:
    std::map<std::uint8_t, std::deque<std::vector<std::uint8_t>>> queued_;
};

// The console's settings before an exchange: what a write sends.
inline constexpr unit::SettingsRecord kPanelBefore{
    .antennaMode = 2,
    .syncMode = 0,
    .tagBandwidth = 1,
    .phase = 100,
    .rxDelay = 400,
    .alarmTime = 2,
    .channels = {{{100, 20, 50}, {110, 21, 51}, {120, 22, 52}}},
};

// What the unit holds, and its replies that carry it.
inline constexpr unit::SettingsRecord kUnitSettings{
    .antennaMode = 3,
    .syncMode = 1,
    .tagBandwidth = 0,
    .phase = 150,
    .rxDelay = 700,
    .alarmTime = 3,
    .channels = {{{200, 15, 60}, {210, 16, 61}, {220, 17, 62}}},
};
inline const QByteArray kReadReply = toHex(unit::encodeSettingsReply(unit::CommandCode::ReadSettings, kUnitSettings));
inline const QByteArray kResetReply = toHex(unit::encodeSettingsReply(unit::CommandCode::FactoryReset, kUnitSettings));
// The same with byte 3, the antenna mode, 0: a read fails its test, the handshake does not.
inline const QByteArray kReadReplyByteThreeZero = [] {
    unit::SettingsRecord record = kUnitSettings;
    record.antennaMode = 0;
    return toHex(unit::encodeSettingsReply(unit::CommandCode::ReadSettings, record));
}();
// Antenna mode 5, phase 200 and RX delay 801 lie outside their ranges.
inline const QByteArray kReadReplyOutOfRange = [] {
    unit::SettingsRecord record = kUnitSettings;
    record.antennaMode = 5;
    record.phase = 200;
    record.rxDelay = 801;
    return toHex(unit::encodeSettingsReply(unit::CommandCode::ReadSettings, record));
}();
inline const QByteArray kStatusFrame =
    toHex(unit::encodeStatusFrame({{{0x80, 0x11, 0x20}, {0x81, 0x02, 0x21}, {0x82, 0x04, 0x22}}}));

// FF FF code 01, padded to a reply's 24 bytes.
inline QByteArray ack(unit::CommandCode code)
{
    return toHex(unit::encodeAcknowledgement(code));
}

} // namespace orvix::testing
