#pragma once

#include "tests/support/fake_serial_port.h"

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
        return {0xFF, 0xFF, code, 2, 1, 1, 150, 3, 32, 4, 200, 25, 99, 60, 13, 21, 70, 14, 22, 0, 0, 0, 0, 0};
    }
    static std::vector<std::uint8_t> acknowledgement(std::uint8_t code)
    {
        std::vector<std::uint8_t> reply(24, 0);
        reply[0] = reply[1] = 0xFF;
        reply[2] = code;
        reply[3] = 1;
        return reply;
    }

    std::map<std::uint8_t, std::vector<std::uint8_t>> replies;
    milliseconds delay{50};

private:
    FakeSerialPort& port_;
};

} // namespace orvix::testing
