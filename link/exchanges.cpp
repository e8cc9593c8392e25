#include "exchanges.h"

#include "messages.h"

namespace orvix::link {

using std::chrono::milliseconds;

// One row of the exchange table.
struct DeviceLink::Plan {
    enum class NoResponse : std::uint8_t { Silent, Ok, OkCancel };
    // What an exceeded limit does to the attempt: read and test the block
    // anyway, end the attempt unread, or close the port.
    enum class OnLimit : std::uint8_t { ReadAnyway, EndAttempt, ClosePort };

    CommandCode code;
    ReplyTest test;
    milliseconds interval;
    milliseconds limit;
    int attempts;
    NoResponse noResponse;
    OnLimit onLimit;
    bool holdsConnectButton;  // disabled while polling, enabled again after
    bool appliesSettings;
    const char* passMessage;  // nullptr: none
    const char* failMessage;  // nullptr: none
};

namespace {

using Plan = DeviceLink::Plan;
using NR = Plan::NoResponse;
using OL = Plan::OnLimit;

constexpr milliseconds kLimit{2000};

const Plan kConnect{CommandCode::ReadSettings, ReplyTest::ConnectHandshake, milliseconds{100}, kLimit, 1,
                    NR::Ok, OL::ClosePort, true, true, nullptr, nullptr};
const Plan kDisconnect{CommandCode::Disconnect, ReplyTest::Disconnect, milliseconds{100}, milliseconds{300}, 1,
                       NR::Silent, OL::ClosePort, true, false, nullptr, nullptr};
const Plan kLoad{CommandCode::ReadSettings, ReplyTest::ReadSettings, milliseconds{100}, kLimit, 2,
                 NR::Ok, OL::EndAttempt, false, true, text::kReadOk, text::kReadError};
const Plan kSet{CommandCode::WriteSettings, ReplyTest::WriteSettings, milliseconds{300}, kLimit, 2,
                NR::OkCancel, OL::ReadAnyway, false, false, text::kWriteOk, text::kWriteError};
const Plan kReset{CommandCode::FactoryReset, ReplyTest::FactoryReset, milliseconds{300}, kLimit, 2,
                  NR::Ok, OL::EndAttempt, false, true, text::kResetOk, text::kResetError};
const Plan kScan{CommandCode::StartScan, ReplyTest::ScanStart, milliseconds{300}, kLimit, 2,
                 NR::OkCancel, OL::ReadAnyway, false, false, nullptr, text::kScanError};
const Plan kStop{CommandCode::StopScan, ReplyTest::ScanStop, milliseconds{500}, kLimit, 2,
                 NR::OkCancel, OL::ReadAnyway, false, false, text::kStopOk, text::kStopError};

} // namespace

DeviceLink::DeviceLink(SerialPort& port, ExchangeOutlet& outlet, Sleeper& sleeper)
    : port_(port), outlet_(outlet), sleeper_(sleeper)
{
}

void DeviceLink::send_cmd(CommandCode code)
{
    if (!port_.isOpen()) {
        outlet_.showMessage(text::kConnectPortFirst);
        return;
    }
    const SettingsRecord record =
        code == CommandCode::WriteSettings ? outlet_.currentSettings() : SettingsRecord{};
    const ConsoleFrame frame = encodeConsoleFrame(code, record);
    port_.write(frame);
}

void DeviceLink::set_rthreshold(int bytes)
{
    port_.setReceiveThreshold(bytes);
}

DeviceLink::AttemptResult DeviceLink::attempt(const Plan& plan)
{
    set_rthreshold(0);
    port_.discardWaiting();

    milliseconds elapsed{0};
    bool limitExceeded = false;
    for (;;) {
        if (plan.holdsConnectButton)
            outlet_.setConnectButtonEnabled(false);
        send_cmd(plan.code);
        sleeper_.sleep(plan.interval);
        // The sleeper turns the event loop, so the device may have vanished meanwhile.
        if (!port_.isOpen()) {
            if (plan.holdsConnectButton)
                outlet_.setConnectButtonEnabled(true);
            return AttemptResult::PortLost;
        }
        elapsed += plan.interval;
        if (elapsed > plan.limit) {
            limitExceeded = true;
            break;
        }
        if (port_.bytesWaiting() >= kReplySize)
            break;
    }

    if (limitExceeded) {
        if (plan.noResponse == Plan::NoResponse::Ok)
            outlet_.showMessage(text::kNoResponse);
        else if (plan.noResponse == Plan::NoResponse::OkCancel)
            outlet_.askOkCancel(text::kNoResponse);
    }
    if (plan.holdsConnectButton)
        outlet_.setConnectButtonEnabled(true);
    // A message box turns the event loop as well, so the device may be gone now.
    if (!port_.isOpen())
        return AttemptResult::PortLost;

    if (limitExceeded && plan.onLimit == Plan::OnLimit::ClosePort) {
        port_.close();
        return AttemptResult::NoReply;
    }
    if (limitExceeded && plan.onLimit == Plan::OnLimit::EndAttempt)
        return AttemptResult::NoReply;

    const std::vector<std::uint8_t> block = port_.readAll();
    set_rthreshold(kReceiveThreshold);
    if (!passesReplyTest(plan.test, block))
        return AttemptResult::Failed;

    if (plan.appliesSettings) {
        const std::optional<SettingsRecord> record = decodeSettingsRecord(block);
        if (!record)
            return AttemptResult::Failed;
        outlet_.applySettings(*record);
    }
    return AttemptResult::Passed;
}

ExchangeOutcome DeviceLink::run(const Plan& plan)
{
    if (busy_)
        return ExchangeOutcome::Busy;
    if (!port_.isOpen()) {
        outlet_.showMessage(text::kConnectPortFirst);
        return ExchangeOutcome::NoPort;
    }
    busy_ = true;

    AttemptResult result = AttemptResult::Failed;
    for (int n = 0; n < plan.attempts; ++n) {
        result = attempt(plan);
        if (result == AttemptResult::Passed || result == AttemptResult::PortLost)
            break;
    }
    busy_ = false;

    if (result == AttemptResult::PortLost)
        return ExchangeOutcome::PortLost;
    if (port_.isOpen())
        set_rthreshold(kReceiveThreshold);

    const bool passed = result == AttemptResult::Passed;
    if (const char* closing = passed ? plan.passMessage : plan.failMessage)
        outlet_.showMessage(closing);
    return passed ? ExchangeOutcome::Passed : ExchangeOutcome::Failed;
}

ExchangeOutcome DeviceLink::cmd_connect()
{
    const ExchangeOutcome outcome = run(kConnect);
    if (outcome == ExchangeOutcome::Passed) {
        outlet_.setConnectButtonText(text::kButtonClose);
        outlet_.setStatusText(text::kStatusConnected);
    } else if (outcome == ExchangeOutcome::Failed && !port_.isOpen()) {
        outlet_.setConnectButtonText(text::kButtonConnectAfterNoReply);
        outlet_.setStatusText(text::kStatusNotConnect);
    }
    return ended(outcome);
}

ExchangeOutcome DeviceLink::cmd_dis_connect() { return ended(run(kDisconnect)); }
ExchangeOutcome DeviceLink::func_cmd_load() { return ended(run(kLoad)); }
ExchangeOutcome DeviceLink::func_cmd_set() { return ended(run(kSet)); }
ExchangeOutcome DeviceLink::func_cmd_reset() { return ended(run(kReset)); }
ExchangeOutcome DeviceLink::func_cmd_scan() { return ended(run(kScan)); }
ExchangeOutcome DeviceLink::func_cmd_stop() { return ended(run(kStop)); }

ExchangeOutcome DeviceLink::ended(ExchangeOutcome outcome)
{
    // A refused exchange ends nothing: the running one still has to speak.
    if (outcome != ExchangeOutcome::Busy)
        outlet_.exchangeEnded();
    return outcome;
}

} // namespace orvix::link
