#pragma once

#include <string>

namespace orvix::ui {

// Modal messages. The windows show them as message boxes; tests record them.
class MessagePresenter {
public:
    virtual ~MessagePresenter() = default;
    // Text with an OK button.
    virtual void inform(const std::string& text) = 0;
    // Text with OK and Cancel; true for OK.
    virtual bool confirm(const std::string& text) = 0;
    // The same for a step that cannot be undone: Cancel is the default
    // button, so that Enter does not take it.
    virtual bool confirmDestructive(const std::string& text) = 0;
};

} // namespace orvix::ui
