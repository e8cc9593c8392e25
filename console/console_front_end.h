#pragma once

#include "link/exchange_front_end.h"

#include <string>

class QWidget;

namespace orvix::ui {
class MessagePresenter;
}

namespace orvix::console {

class SettingsPanel;

// The exchanges as the window tells them: the settings panel is what a write
// sends and where replies land, the messages are the console's texts, and the
// connect button is held while the connect handshake or the disconnect polls.
class ConsoleFrontEnd final : public link::ExchangeFrontEnd {
public:
    ConsoleFrontEnd(SettingsPanel& panel, ui::MessagePresenter& presenter, QWidget& connectButton);

    unit::SettingsRecord currentSettings() const override;
    void pollingStarted(unit::Exchange exchange) override;
    void pollingEnded(unit::Exchange exchange) override;
    void noResponse(unit::Exchange exchange, link::NoResponseQuestion question) override;
    void settingsReceived(unit::Exchange exchange, const unit::SettingsRecord& asSent) override;
    void finished(unit::Exchange exchange, link::ExchangeOutcome outcome) override;

    // Which controls kept their values because the unit sent values out of
    // range for them, if the last record had any. Said at the end of the
    // exchange that received it; for the connect handshake, whose outcome the
    // connection shows, by the window once the connection's texts are set.
    void sayKeptValues();

private:
    SettingsPanel& panel_;
    ui::MessagePresenter& presenter_;
    QWidget& connectButton_;
    std::string keptValues_;
};

} // namespace orvix::console
