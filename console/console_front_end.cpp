#include "console_front_end.h"

#include "console_texts.h"
#include "ui/message_presenter.h"
#include "out_of_range_report.h"
#include "settings_panel.h"

#include <QWidget>

#include <utility>

namespace orvix::console {

using unit::Exchange;
using link::ExchangeOutcome;

namespace {

// What an exchange tells at its end; nullptr: nothing. The connection shows
// the connect handshake's outcome in its own texts.
struct ClosingMessages {
    const char* passed;
    const char* failed;
};

ClosingMessages closingMessages(Exchange exchange)
{
    switch (exchange) {
    case Exchange::ReadSettings: return {text::kReadOk, text::kReadError};
    case Exchange::WriteSettings: return {text::kWriteOk, text::kWriteError};
    case Exchange::FactoryReset: return {text::kResetOk, text::kResetError};
    case Exchange::StartScan: return {nullptr, text::kScanError};
    case Exchange::StopScan: return {text::kStopOk, text::kStopError};
    case Exchange::Connect:
    case Exchange::Disconnect: break;
    }
    return {nullptr, nullptr};
}

bool holdsConnectButton(Exchange exchange)
{
    return exchange == Exchange::Connect || exchange == Exchange::Disconnect;
}

} // namespace

ConsoleFrontEnd::ConsoleFrontEnd(SettingsPanel& panel, ui::MessagePresenter& presenter, QWidget& connectButton)
    : panel_(panel), presenter_(presenter), connectButton_(connectButton)
{
}

unit::SettingsRecord ConsoleFrontEnd::currentSettings() const
{
    return panel_.currentSettings();
}

void ConsoleFrontEnd::pollingStarted(Exchange exchange)
{
    if (holdsConnectButton(exchange))
        connectButton_.setEnabled(false);
}

void ConsoleFrontEnd::pollingEnded(Exchange exchange)
{
    if (holdsConnectButton(exchange))
        connectButton_.setEnabled(true);
}

void ConsoleFrontEnd::noResponse(Exchange, link::NoResponseQuestion question)
{
    if (question == link::NoResponseQuestion::OkCancel)
        presenter_.confirm(text::kNoResponse);
    else
        presenter_.inform(text::kNoResponse);
}

void ConsoleFrontEnd::settingsReceived(Exchange, const unit::SettingsRecord& asSent)
{
    // A value the panel cannot show leaves its control as it was; the
    // technician is told which, since the panel no longer shows the unit.
    panel_.applySettings(unit::mergeInRange(panel_.currentSettings(), asSent));
    keptValues_ = outOfRangeMessage(asSent);
}

void ConsoleFrontEnd::sayKeptValues()
{
    if (!keptValues_.empty())
        presenter_.inform(std::exchange(keptValues_, {}));
}

void ConsoleFrontEnd::finished(Exchange exchange, ExchangeOutcome outcome)
{
    const ClosingMessages closing = closingMessages(exchange);
    const char* message = nullptr;
    switch (outcome) {
    case ExchangeOutcome::NoPort: message = text::kConnectPortFirst; break;
    case ExchangeOutcome::Passed: message = closing.passed; break;
    case ExchangeOutcome::Failed:
    case ExchangeOutcome::NoReply: message = closing.failed; break;
    case ExchangeOutcome::PortLost:
    case ExchangeOutcome::Busy: break;
    }
    if (message)
        presenter_.inform(message);
    // A refused exchange ends nothing: the running one still has to speak.
    if (exchange != Exchange::Connect && outcome != ExchangeOutcome::Busy)
        sayKeptValues();
}

} // namespace orvix::console
