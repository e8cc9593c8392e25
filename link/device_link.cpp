/*
 * Runs the unit's request/response exchanges from a table with one plan per exchange, and carries
 * all port traffic so that line observers see it. run looks up the plan. runAttempts refuses a
 * busy link or a closed port, then repeats attempt up to the plan's count. An attempt flushes,
 * sends and sleeps interval by interval until a full reply is waiting or the limit passes, then
 * tests the block. When frames are read around replies, bytes taken in while polling wait in held_
 * until takeReceived hands them out.
 */
#include "device_link.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

namespace orvix::link {

using std::chrono::milliseconds;
using unit::BlockPart;
using unit::BlockReading;
using unit::CommandCode;
using unit::Exchange;
using unit::ReplyTest;

// One row of the exchange table.
struct DeviceLink::Plan {
    // What an exceeded limit does to the attempt: read and test the block
    // anyway, end the attempt unread, or close the port.
    enum class OnLimit : std::uint8_t { ReadAnyway, EndAttempt, ClosePort };

    Exchange exchange;
    CommandCode code;
    ReplyTest test;
    // The time slept after each send; one frame goes out per interval.
    milliseconds interval;
    // Polling ends once the summed intervals exceed this, not when they reach it.
    milliseconds limit = milliseconds{2000};
    // Connect and Disconnect override this with a single attempt.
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

constexpr bool plansInExchangeOrder()
{
    // Row i must name the exchange whose value is i, because planFor indexes the table by the enum
    // value; the static_assert stops the build if a row is out of place.
    for (std::size_t i = 0; i < kPlans.size(); ++i) {
        if (static_cast<std::size_t>(kPlans[i].exchange) != i)
            return false;
    }
    return true;
}
static_assert(plansInExchangeOrder());

const Plan& planFor(Exchange exchange)
{
    // at() throws std::out_of_range for a value past the table.
    return kPlans.at(static_cast<std::size_t>(exchange));
}

} // namespace

// The test reads the reply's first bytes; whatever came after it is unread,
// unless frames are read around replies.
BlockReading DeviceLink::replyReading(unit::Block block, bool passed) const
{
    // A block kReplySize + 6 long gives a Reply part of kReplySize bytes and 6 bytes behind it.
    // Those 6 are one NotAFrame part, or whatever framesAround_ makes of them.
    const std::size_t replySize = std::min(block.size(), unit::kReplySize);
    BlockReading reading{{.kind = BlockPart::Kind::Reply, .size = replySize, .passed = passed}};
    if (block.size() == replySize)
        return reading;
    if (!framesAround_) {
        reading.push_back({.kind = BlockPart::Kind::NotAFrame, .size = block.size() - replySize});
        return reading;
    }
    const BlockReading behind = framesAround_(block.subspan(replySize));
    reading.insert(reading.end(), behind.begin(), behind.end());
    return reading;
}

std::size_t DeviceLink::replyBytesWaiting(const Plan& plan)
{
    if (!framesAround_)
        return port_.bytesWaiting();
    // Everything waiting is moved into held_. This runs on every look from the sleeper's
    // predicate, so the port is drained as polling goes on.
    const std::vector<std::uint8_t> more = port_.readAll();
    held_.insert(held_.end(), more.begin(), more.end());
    const auto ahead = static_cast<std::ptrdiff_t>(unit::unitFramesAhead(plan.test, held_));
    // The leading whole frames are passed to observers as ordinary traffic and removed, so that
    // only possible reply bytes are counted.
    if (ahead > 0) {
        const std::vector<std::uint8_t> frames(held_.begin(), held_.begin() + ahead);
        held_.erase(held_.begin(), held_.begin() + ahead);
        const BlockReading reading = framesAround_(frames);
        tell([&](LineObserver& o) { o.received(frames, reading); });
    }
    return held_.size();
}

std::vector<std::uint8_t> DeviceLink::takeReceived()
{
    // Held bytes come first because they arrived first; std::exchange leaves held_ empty.
    std::vector<std::uint8_t> received = std::exchange(held_, {});
    const std::vector<std::uint8_t> waiting = port_.readAll();
    received.insert(received.end(), waiting.begin(), waiting.end());
    return received;
}

DeviceLink::DeviceLink(Port& port, ExchangeFrontEnd& frontEnd, Sleeper& sleeper)
    : port_(port), frontEnd_(frontEnd), sleeper_(sleeper)
{
}

void DeviceLink::addLineObserver(LineObserver& observer)
{
    // Adding the same observer twice makes it hear everything twice; removal erases every copy.
    observers_.push_back(&observer);
}

void DeviceLink::removeLineObserver(LineObserver& observer)
{
    std::erase(observers_, &observer);
}

OpenResult DeviceLink::open(const std::string& name)
{
    OpenResult result = port_.open(name);
    if (result.ok())
        tell([&](LineObserver& o) { o.opened(name); });
    return result;
}

void DeviceLink::close()
{
    // Closing an already closed port tells nobody; closed(false) marks a close the link chose,
    // while portLost reports closed(true).
    if (!port_.isOpen())
        return;
    port_.close();
    tell([](LineObserver& o) { o.closed(false); });
}

void DeviceLink::portLost()
{
    tell([](LineObserver& o) { o.closed(true); });
}

void DeviceLink::receive(const BlockReader& read)
{
    const std::vector<std::uint8_t> block = port_.readAll();
    // An empty read is not passed to the reader or to observers.
    if (block.empty())
        return;
    const BlockReading reading = read(block);
    tell([&](LineObserver& o) { o.received(block, reading); });
}

void DeviceLink::discardWaiting(DiscardCause cause)
{
    // What has reached us is read first so that observers see it; the flush
    // then drops what the driver still holds.
    const std::vector<std::uint8_t> dropped = takeReceived();
    port_.discardWaiting();
    tell([&](LineObserver& o) { o.discarded(dropped, cause); });
}

bool DeviceLink::sendCommand(CommandCode code)
{
    if (!port_.isOpen())
        return false;
    // Only a write carries the front end's record; every other command is encoded with a default
    // record.
    const unit::SettingsRecord record =
        code == CommandCode::WriteSettings ? frontEnd_.currentSettings() : unit::SettingsRecord{};
    const unit::ConsoleFrame frame = unit::encodeConsoleFrame(code, record);
    port_.write(frame);
    tell([&](LineObserver& o) { o.sent(frame, static_cast<std::uint8_t>(code)); });
    return true;
}

void DeviceLink::setReceiveThreshold(int bytes)
{
    port_.setReceiveThreshold(bytes);
}

ExchangeOutcome DeviceLink::attempt(const Plan& plan, int number)
{
    // The threshold is 0 for the exchange and goes back to kReceiveThreshold once the block is
    // taken, or in runAttempts.
    setReceiveThreshold(0);
    discardWaiting(DiscardCause::ExchangeFlush);

    milliseconds elapsed{0};
    bool limitExceeded = false;
    frontEnd_.pollingStarted(plan.exchange);
    // The send counter has no bound; the loop ends by returning PortLost or by a break.
    for (int send = 1;; ++send) {
        if (sendCommand(plan.code))
            frontEnd_.frameSent(plan.exchange, number, send);
        // A reply that completes within the last interval counts as missing,
        // so that one is slept whole; any other ends as soon as the reply is in.
        if (elapsed + plan.interval > plan.limit)
            sleeper_.sleep(plan.interval);
        else
            sleeper_.sleepUntil(plan.interval, [&] {
                // The open check comes first, so a closed port is never read.
                return !port_.isOpen() || replyBytesWaiting(plan) >= unit::kReplySize;
            });
        // The sleeper turns the event loop, so the device may have vanished meanwhile.
        if (!port_.isOpen()) {
            frontEnd_.pollingEnded(plan.exchange);
            return ExchangeOutcome::PortLost;
        }
        elapsed += plan.interval;
        // With interval 300 and limit 2000, elapsed runs 300, 600 and so on to 2100 on the seventh
        // send. That send was slept whole, because 1800 + 300 exceeds 2000.
        if (elapsed > plan.limit) {
            limitExceeded = true;
            break;
        }
        // A sleep can end at the interval rather than on the reply, so the count is checked again.
        if (replyBytesWaiting(plan) >= unit::kReplySize)
            break;
    }

    // Disconnect has no question, so it asks nothing when the limit passes.
    if (limitExceeded && plan.noResponse)
        frontEnd_.noResponse(plan.exchange, *plan.noResponse);
    frontEnd_.pollingEnded(plan.exchange);
    // The question turns the event loop as well, so the device may be gone now.
    if (!port_.isOpen())
        return ExchangeOutcome::PortLost;

    // Connect and Disconnect close the port. close() tells observers closed(false).
    if (limitExceeded && plan.onLimit == OnLimit::ClosePort) {
        close();
        return ExchangeOutcome::NoReply;
    }
    // The unread bytes are left; the next attempt's flush, or runAttempts after the last one,
    // reports them as discarded.
    if (limitExceeded && plan.onLimit == OnLimit::EndAttempt)
        return ExchangeOutcome::NoReply;

    // This last look passes on frames that came ahead of the reply before the block is taken.
    replyBytesWaiting(plan);
    const std::vector<std::uint8_t> block = takeReceived();
    setReceiveThreshold(kReceiveThreshold);
    const bool passed = unit::passesReplyTest(plan.test, block);
    // An empty block is still tested, but observers hear nothing of it.
    if (!block.empty()) {
        const BlockReading reading = replyReading(block, passed);
        tell([&](LineObserver& o) { o.received(block, reading); });
    }
    if (!passed)
        return ExchangeOutcome::Failed;

    if (plan.reportsSettings) {
        const std::optional<unit::SettingsRecord> record = unit::decodeSettingsRecord(block);
        // A reply that passes its test but whose record does not decode counts as Failed.
        if (!record)
            return ExchangeOutcome::Failed;
        frontEnd_.settingsReceived(plan.exchange, *record);
    }
    return ExchangeOutcome::Passed;
}

ExchangeOutcome DeviceLink::runAttempts(const Plan& plan)
{
    // The sleeper and the question turn the event loop, so a handler could start another exchange
    // meanwhile; busy_ turns that into Busy.
    if (busy_)
        return ExchangeOutcome::Busy;
    if (!port_.isOpen())
        return ExchangeOutcome::NoPort;
    busy_ = true;

    ExchangeOutcome outcome = ExchangeOutcome::Failed;
    for (int number = 1; number <= plan.attempts; ++number) {
        outcome = attempt(plan, number);
        // Failed and NoReply lead to another attempt; the outcome returned is the last attempt's.
        if (outcome == ExchangeOutcome::Passed || outcome == ExchangeOutcome::PortLost)
            break;
    }
    busy_ = false;
    // What an attempt took in but never read as its block goes as a flush would.
    if (!held_.empty()) {
        const std::vector<std::uint8_t> unread = std::exchange(held_, {});
        tell([&](LineObserver& o) { o.discarded(unread, DiscardCause::ExchangeFlush); });
    }

    // A lost or closed port is left alone, and ClosePort plans close it.
    if (outcome != ExchangeOutcome::PortLost && port_.isOpen())
        setReceiveThreshold(kReceiveThreshold);
    return outcome;
}

ExchangeOutcome DeviceLink::run(Exchange exchange)
{
    // Busy and NoPort are reported like the rest, to observers first and then to the front end.
    const ExchangeOutcome outcome = runAttempts(planFor(exchange));
    tell([&](LineObserver& o) { o.exchangeFinished(exchange, outcome); });
    frontEnd_.finished(exchange, outcome);
    return outcome;
}

} // namespace orvix::link
