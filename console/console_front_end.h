#pragma once

#include "link/exchange_front_end.h"

class QWidget;

namespace orvix::console {

class MessagePresenter;
class SettingsPanel;

// The exchanges as the window tells them: the settings panel is what a write
// sends and where replies land, the messages are the console's texts, and the
// connect button is held while the connect handshake or the disconnect polls.
class ConsoleFrontEnd final : public link::ExchangeFrontEnd {
public:
    ConsoleFrontEnd(SettingsPanel& panel, MessagePresenter& presenter, QWidget& connectButton);

    link::SettingsRecord currentSettings() const override;
    void pollingStarted(link::Exchange exchange) override;
    void pollingEnded(link::Exchange exchange) override;
    void noResponse(link::Exchange exchange, link::NoResponseQuestion question) override;
    void settingsReceived(link::Exchange exchange, const link::SettingsRecord& asSent) override;
    void finished(link::Exchange exchange, link::ExchangeOutcome outcome) override;

private:
    SettingsPanel& panel_;
    MessagePresenter& presenter_;
    QWidget& connectButton_;
};

} // namespace orvix::console
