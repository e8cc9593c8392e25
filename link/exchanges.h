#pragma once

#include "command_code.h"
#include "exchange_outlet.h"
#include "frames.h"
#include "serial_port.h"
#include "sleeper.h"

#include <chrono>
#include <cstdint>

namespace orvix::link {

enum class ExchangeOutcome : std::uint8_t {
    Passed,    // a reply passed its test
    Failed,    // no passing reply after every attempt
    NoPort,    // the port was closed at the start: "Please connect the port first!"
    PortLost,  // the port went away mid-exchange; the connection reports that itself
    Busy,      // another exchange is running; nothing was done
};

inline constexpr int kReceiveThreshold = 15;

// The blocking request/response exchanges with the unit. Each flushes, resends
// its frame at a fixed interval until a reply's 24 bytes are waiting or the
// limit is exceeded, then reads and tests one block. Time is counted in
// intervals through the injected sleeper, never measured.
class DeviceLink {
public:
    DeviceLink(SerialPort& port, ExchangeOutlet& outlet, Sleeper& sleeper);

    void send_cmd(CommandCode code);
    void set_rthreshold(int bytes);

    ExchangeOutcome cmd_connect();
    ExchangeOutcome cmd_dis_connect();
    ExchangeOutcome func_cmd_load();
    ExchangeOutcome func_cmd_set();
    ExchangeOutcome func_cmd_reset();
    ExchangeOutcome func_cmd_scan();
    ExchangeOutcome func_cmd_stop();

    bool busy() const { return busy_; }
    SerialPort& port() { return port_; }

    struct Plan;

private:
    enum class AttemptResult : std::uint8_t { Passed, Failed, NoReply, PortLost };

    ExchangeOutcome run(const Plan& plan);
    ExchangeOutcome ended(ExchangeOutcome outcome);
    AttemptResult attempt(const Plan& plan);

    SerialPort& port_;
    ExchangeOutlet& outlet_;
    Sleeper& sleeper_;
    bool busy_ = false;
};

} // namespace orvix::link
