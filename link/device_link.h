#pragma once

#include "unit/command_code.h"
#include "exchange_front_end.h"
#include "unit/frames.h"
#include "line_observer.h"
#include "port.h"
#include "sleeper.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace orvix::link {

inline constexpr int kReceiveThreshold = 15;

// The blocking request/response exchanges with the unit. Each flushes, resends
// its frame at a fixed interval until a reply's 24 bytes are waiting or the
// limit is exceeded, then reads and tests one block. Time is counted in
// intervals through the injected sleeper, never measured; a wait ends as soon
// as the reply is in, so frames go out when they always did, and an answer
// that comes at once is taken at once. What happens is
// reported to the front end, which alone speaks to the user.
//
// Every byte to and from the unit goes through here, so that line observers
// (the traffic log, the counters) see all of it with what the link made of it:
// front ends open, close, read and flush the port through these calls too.
class DeviceLink {
public:
    DeviceLink(Port& port, ExchangeFrontEnd& frontEnd, Sleeper& sleeper);

    // Observers are told in the order added; each must outlive the link or be removed.
    void addLineObserver(LineObserver& observer);
    void removeLineObserver(LineObserver& observer);

    OpenResult open(const std::string& name);
    void close();
    // The port has closed itself because the device went away.
    void portLost();

    // Reads every waiting byte and hands the block to `read`, which says what it made of it.
    using BlockReader = std::function<unit::BlockReading(unit::Block)>;
    void receive(const BlockReader& read);
    void discardWaiting(DiscardCause cause);

    // Builds the frame for `code` (a write's from the front end's settings) and
    // sends it; false, with nothing sent, when the port is closed.
    bool sendCommand(unit::CommandCode code);
    void setReceiveThreshold(int bytes);

    // Unset (the window), an exchange tests its block as it comes, so a status
    // frame ahead of the reply fails it. Set (the command-line tool), whole
    // status frames and scan points ahead of the reply go to `reader` as they
    // would between exchanges, and so do the bytes behind it; the reply test
    // applies to what is left, and polling goes on until that is complete.
    void readUnitFramesAroundReplies(BlockReader reader) { framesAround_ = std::move(reader); }

    ExchangeOutcome run(unit::Exchange exchange);
    ExchangeOutcome connect() { return run(unit::Exchange::Connect); }
    ExchangeOutcome disconnect() { return run(unit::Exchange::Disconnect); }
    ExchangeOutcome readSettings() { return run(unit::Exchange::ReadSettings); }
    ExchangeOutcome writeSettings() { return run(unit::Exchange::WriteSettings); }
    ExchangeOutcome factoryReset() { return run(unit::Exchange::FactoryReset); }
    ExchangeOutcome startScan() { return run(unit::Exchange::StartScan); }
    ExchangeOutcome stopScan() { return run(unit::Exchange::StopScan); }

    bool busy() const { return busy_; }
    Port& port() { return port_; }

    struct Plan;

private:
    ExchangeOutcome runAttempts(const Plan& plan);
    // Passed, Failed, NoReply or PortLost.
    ExchangeOutcome attempt(const Plan& plan, int number);
    // The bytes that may be the reply: with frames read around replies, what
    // waits is taken in and the frames ahead of the reply passed on first.
    std::size_t replyBytesWaiting(const Plan& plan);
    // What was held back during the exchange, then what the port has now.
    std::vector<std::uint8_t> takeReceived();
    unit::BlockReading replyReading(unit::Block block, bool passed) const;
    template <typename Call>
    void tell(const Call& call) const
    {
        for (LineObserver* observer : observers_)
            call(*observer);
    }

    Port& port_;
    ExchangeFrontEnd& frontEnd_;
    Sleeper& sleeper_;
    bool busy_ = false;
    BlockReader framesAround_;
    std::vector<std::uint8_t> held_;  // taken in during an exchange, not yet read as a block
    std::vector<LineObserver*> observers_;
};

} // namespace orvix::link
