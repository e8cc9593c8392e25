#pragma once

#include <string>

namespace orvix::console {

// Modal messages. The windows show them as message boxes; tests record them.
class MessagePresenter {
public:
    virtual ~MessagePresenter() = default;
    // Text with an OK button.
    virtual void inform(const std::string& text) = 0;
    // Text with OK and Cancel; true for OK.
    virtual bool confirm(const std::string& text) = 0;
};

} // namespace orvix::console
