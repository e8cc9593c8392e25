#pragma once

#include "settings_record.h"

#include <string>

namespace orvix::link {

// What the exchanges reach of the window: messages, the settings panel and the
// connection controls. Nothing else.
class ExchangeOutlet {
public:
    virtual ~ExchangeOutlet() = default;

    virtual void showMessage(const std::string& text) = 0;
    // OK and Cancel; which one was pressed changes nothing for the exchanges.
    virtual void askOkCancel(const std::string& text) = 0;

    virtual SettingsRecord currentSettings() const = 0;
    // The record as the unit sent it: fields out of range are the outlet's to
    // keep as they were, and to report.
    virtual void applySettings(const SettingsRecord& asSent) = 0;

    virtual void setConnectButtonText(const std::string& text) = 0;
    virtual void setConnectButtonEnabled(bool enabled) = 0;
    virtual void setStatusText(const std::string& text) = 0;

    // After everything an exchange shows: its closing message, and for the
    // connect handshake the connection texts.
    virtual void exchangeEnded() {}
};

} // namespace orvix::link
