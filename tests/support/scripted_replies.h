#pragma once

#include "unit/frames.h"
#include "unit/settings_record.h"
#include "tests/support/fake_serial_port.h"
#include "tests/support/hex_bytes.h"

#include <QByteArray>
#include <QMap>

#include <functional>
#include <utility>

namespace orvix::testing {

// Which send the unit answers (counted from 1 over the whole exchange) and
// what it sends back, 50 ms after that send.
using Script = QMap<int, QByteArray>;

// The unit answers as scripted; `atSend` runs first at every send.
inline void playScript(FakeSerialPort& port, const Script& script, std::function<void()> atSend = {})
{
    port.onWrite = [&port, &script, atSend = std::move(atSend)](std::span<const std::uint8_t>) {
        if (atSend)
            atSend();
        const int send = static_cast<int>(port.sent.size());
        if (script.contains(send))
            port.deliverAfter(milliseconds{50}, hexBytes(script.value(send)));
    };
}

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
