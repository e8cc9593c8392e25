#pragma once

#include "tests/support/fake_serial_port.h"
#include "tests/support/unit_frames.h"

#include <cstdint>
#include <map>
#include <vector>

namespace orvix::testing {

// Plays the unit on a fake port: answers each console frame by its code
// (byte 3) a little later. A code without an entry gets no answer.
class ScriptedUnit {
public:
    explicit ScriptedUnit(FakeSerialPort& port) : port_(port)
    {
        port_.onWrite = [this](std::span<const std::uint8_t> frame) {
            if (const auto reply = replies.find(frame[3]); reply != replies.end())
                port_.deliverAfter(delay, reply->second);
        };
    }

    // A unit that knows every command: the settings below for read, connect and
    // reset, an acknowledgement for the rest.
    void answerEverything()
    {
        replies[0xFE] = settingsReply(0xFE);
        replies[0xFB] = settingsReply(0xFB);
        for (std::uint8_t code : {0xFD, 0xF9, 0xF8, 0xF7})
            replies[code] = acknowledgement(code);
    }

    // Antenna TCTXRX, 1T SYNC, wide, phase 150, RX delay 800, alarm time 4,
    // CH1 200/25/99, CH2 60/13/21, CH3 70/14/22.
    static std::vector<std::uint8_t> settingsReply(std::uint8_t code)
    {
        constexpr unit::SettingsRecord record{
            .antennaMode = 2,
            .syncMode = 1,
            .tagBandwidth = 1,
            .phase = 150,
            .rxDelay = 800,
            .alarmTime = 4,
            .channels = {{{200, 25, 99}, {60, 13, 21}, {70, 14, 22}}},
        };
        return bytesOf(unit::encodeSettingsReply(unit::CommandCode{code}, record));
    }
    static std::vector<std::uint8_t> acknowledgement(std::uint8_t code)
    {
        return bytesOf(unit::encodeAcknowledgement(unit::CommandCode{code}));
    }

    std::map<std::uint8_t, std::vector<std::uint8_t>> replies;
    milliseconds delay{50};

private:
    FakeSerialPort& port_;
};

} // namespace orvix::testing
