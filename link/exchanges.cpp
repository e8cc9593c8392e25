/*
 * Runs each exchange with the unit from one row of kPlans. run() looks the plan up, runAttempts()
 * refuses overlapping calls and repeats attempt() up to the plan's count, and attempt() flushes,
 * resends the command frame each interval, then reads and tests one block. Each step is reported
 * to the front end, which also supplies the record a settings write sends and receives the records
 * that replies carry. The busy flag is the only state kept between calls, and the receive
 * threshold is zero for the length of an attempt.
 */
#include "exchanges.h"

#include <array>
#include <optional>

namespace orvix::link {

using std::chrono::milliseconds;

// One row of the exchange table.
struct DeviceLink::Plan {
    // What an exceeded limit does to the attempt: read and test the block
    // anyway, end the attempt unread, or close the port.
    enum class OnLimit : std::uint8_t { ReadAnyway, EndAttempt, ClosePort };

    Exchange exchange;
    CommandCode code;
    ReplyTest test;
    milliseconds interval;
    milliseconds limit = milliseconds{2000};
    int attempts = 2;
    std::optional<NoResponseQuestion> noResponse;  // none: the exchange is silent about it
    OnLimit onLimit = OnLimit::ReadAnyway;
    bool reportsSettings = false;  // a passing reply carries the unit's settings
};

namespace {

using Plan = DeviceLink::Plan;
using OnLimit = Plan::OnLimit;

// In the order of Exchange.
constexpr std::array kPlans{
    Plan{.exchange = Exchange::Connect, .code = CommandCode::ReadSettings, .test = ReplyTest::ConnectHandshake,
         .interval = milliseconds{100}, .attempts = 1, .noResponse = NoResponseQuestion::Ok,
         .onLimit = OnLimit::ClosePort, .reportsSettings = true},
    Plan{.exchange = Exchange::Disconnect, .code = CommandCode::Disconnect, .test = ReplyTest::Disconnect,
         .interval = milliseconds{100}, .limit = milliseconds{300}, .attempts = 1, .noResponse = std::nullopt,
         .onLimit = OnLimit::ClosePort},
    Plan{.exchange = Exchange::ReadSettings, .code = CommandCode::ReadSettings, .test = ReplyTest::ReadSettings,
         .interval = milliseconds{100}, .noResponse = NoResponseQuestion::Ok, .onLimit = OnLimit::EndAttempt,
         .reportsSettings = true},
    Plan{.exchange = Exchange::WriteSettings, .code = CommandCode::WriteSettings, .test = ReplyTest::WriteSettings,
         .interval = milliseconds{300}, .noResponse = NoResponseQuestion::OkCancel},
    Plan{.exchange = Exchange::FactoryReset, .code = CommandCode::FactoryReset, .test = ReplyTest::FactoryReset,
         .interval = milliseconds{300}, .noResponse = NoResponseQuestion::Ok, .onLimit = OnLimit::EndAttempt,
         .reportsSettings = true},
    Plan{.exchange = Exchange::StartScan, .code = CommandCode::StartScan, .test = ReplyTest::ScanStart,
         .interval = milliseconds{300}, .noResponse = NoResponseQuestion::OkCancel},
    Plan{.exchange = Exchange::StopScan, .code = CommandCode::StopScan, .test = ReplyTest::ScanStop,
         .interval = milliseconds{500}, .noResponse = NoResponseQuestion::OkCancel},
};

// Checked at compile time so planFor() can index kPlans by the enumerator's value; a row out of
// order stops the build.
constexpr bool plansInExchangeOrder()
{
    for (std::size_t i = 0; i < kPlans.size(); ++i) {
        if (static_cast<std::size_t>(kPlans[i].exchange) != i)
            return false;
    }
    return true;
}
static_assert(plansInExchangeOrder());

const Plan& planFor(Exchange exchange)
{
    return kPlans.at(static_cast<std::size_t>(exchange));
}

} // namespace

DeviceLink::DeviceLink(SerialPort& port, ExchangeFrontEnd& frontEnd, Sleeper& sleeper)
    : port_(port), frontEnd_(frontEnd), sleeper_(sleeper)
{
}

// A closed port means no write and no frameSent report. Only a settings write carries a record,
// fetched from the front end at every send; other codes get an empty record, which
// encodeConsoleFrame ignores.
bool DeviceLink::sendCommand(CommandCode code)
{
    if (!port_.isOpen())
        return false;
    const SettingsRecord record =
        code == CommandCode::WriteSettings ? frontEnd_.currentSettings() : SettingsRecord{};
    const ConsoleFrame frame = encodeConsoleFrame(code, record);
    port_.write(frame);
    return true;
}

void DeviceLink::setReceiveThreshold(int bytes)
{
    port_.setReceiveThreshold(bytes);
}

ExchangeOutcome DeviceLink::attempt(const Plan& plan, int number)
{
    // With a threshold of zero no receive event fires while this loop polls, and the flush makes
    // the block read later belong to this attempt.
    setReceiveThreshold(0);
    port_.discardWaiting();

    milliseconds elapsed{0};
    bool limitExceeded = false;
    frontEnd_.pollingStarted(plan.exchange);
    for (int send = 1;; ++send) {
        if (sendCommand(plan.code))
            frontEnd_.frameSent(plan.exchange, number, send);
        sleeper_.sleep(plan.interval);
        // The sleeper turns the event loop, so the device may have vanished meanwhile.
        if (!port_.isOpen()) {
            frontEnd_.pollingEnded(plan.exchange);
            return ExchangeOutcome::PortLost;
        }
        elapsed += plan.interval;
        // Time is the sum of intervals slept: with 100 ms against 2000 ms the 21st pass reaches
        // 2100 and ends the loop, with 300 ms the 7th, with 500 ms the 5th. The limit is tested
        // before the byte count, so a reply completed on that pass still counts as exceeded.
        if (elapsed > plan.limit) {
            limitExceeded = true;
            break;
        }
        if (port_.bytesWaiting() >= kReplySize)
            break;
    }

    // Only plans that name a question ask it; Disconnect has none and passes over a missing reply
    // without asking.
    if (limitExceeded && plan.noResponse)
        frontEnd_.noResponse(plan.exchange, *plan.noResponse);
    frontEnd_.pollingEnded(plan.exchange);
    // The question turns the event loop as well, so the device may be gone now.
    if (!port_.isOpen())
        return ExchangeOutcome::PortLost;

    if (limitExceeded && plan.onLimit == OnLimit::ClosePort) {
        port_.close();
        return ExchangeOutcome::NoReply;
    }
    if (limitExceeded && plan.onLimit == OnLimit::EndAttempt)
        return ExchangeOutcome::NoReply;

    const std::vector<std::uint8_t> block = port_.readAll();
    setReceiveThreshold(kReceiveThreshold);
    if (!passesReplyTest(plan.test, block))
        return ExchangeOutcome::Failed;

    // Decoding happens after the header test, so a block whose header passes but is too short for
    // the record still fails the attempt.
    if (plan.reportsSettings) {
        const std::optional<SettingsRecord> record = decodeSettingsRecord(block);
        if (!record)
            return ExchangeOutcome::Failed;
        frontEnd_.settingsReceived(plan.exchange, *record);
    }
    return ExchangeOutcome::Passed;
}

ExchangeOutcome DeviceLink::runAttempts(const Plan& plan)
{
    // The sleeper and the questions turn the event loop, so another exchange can be asked for
    // while one runs; it gets Busy and sends nothing.
    if (busy_)
        return ExchangeOutcome::Busy;
    if (!port_.isOpen())
        return ExchangeOutcome::NoPort;
    busy_ = true;

    ExchangeOutcome outcome = ExchangeOutcome::Failed;
    // Failed and NoReply go on to the next attempt; the outcome returned is that of the last
    // attempt made.
    for (int number = 1; number <= plan.attempts; ++number) {
        outcome = attempt(plan, number);
        if (outcome == ExchangeOutcome::Passed || outcome == ExchangeOutcome::PortLost)
            break;
    }
    busy_ = false;

    // Restores the threshold on paths that left it at zero, such as an attempt ended unread; a
    // lost or closed port is left alone.
    if (outcome != ExchangeOutcome::PortLost && port_.isOpen())
        setReceiveThreshold(kReceiveThreshold);
    return outcome;
}

ExchangeOutcome DeviceLink::run(Exchange exchange)
{
    const ExchangeOutcome outcome = runAttempts(planFor(exchange));
    // Called for every outcome, Busy and NoPort included.
    frontEnd_.finished(exchange, outcome);
    return outcome;
}

} // namespace orvix::link
