#pragma once

#include <cstdint>

namespace orvix::unit {

// One byte, the same value in both directions.
enum class CommandCode : std::uint8_t {
    StopScan = 247,       // console: stop a phase scan; unit: acknowledgement
    StartScan = 248,      // console: start a phase scan; unit: acknowledgement, then scan points
    Disconnect = 249,     // console: disconnect notice; unit: acknowledgement
    Status = 250,         // unit only: unsolicited status frame
    FactoryReset = 251,   // console: restore factory settings; unit: the restored record
    WriteSettings = 253,  // console: write settings; unit: acknowledgement
    ReadSettings = 254,   // console: read settings and connect handshake; unit: the record
};

constexpr std::uint8_t toByte(CommandCode code) { return static_cast<std::uint8_t>(code); }

} // namespace orvix::unit
