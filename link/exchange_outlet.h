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
    virtual void applySettings(const SettingsRecord& record) = 0;

    virtual void setConnectButtonText(const std::string& text) = 0;
    virtual void setConnectButtonEnabled(bool enabled) = 0;
    virtual void setStatusText(const std::string& text) = 0;
};

} // namespace orvix::link
