#pragma once

#include <cstdint>
#include <string_view>

namespace orvix::unit {

// The request/response exchanges the console runs with the unit.
enum class Exchange : std::uint8_t {
    Connect,        // the connect handshake
    Disconnect,     // the disconnect notice
    ReadSettings,
    WriteSettings,
    FactoryReset,
    StartScan,
    StopScan,
};

// Its name in the traffic log and in orvixctl's messages: "connect",
// "disconnect", "read settings", "write settings", "factory reset",
// "start scan", "stop scan". Each is a marked text, ended by a NUL, that
// orvixctl translates in its context "orvixctl".
std::string_view exchangeName(Exchange exchange);

} // namespace orvix::unit
