#pragma once

#include "ui/message_presenter.h"

#include <functional>
#include <string>
#include <vector>

namespace orvix::testing {

// Records the messages instead of showing them; answers questions as told.
class RecordingPresenter final : public ui::MessagePresenter {
public:
    void inform(const std::string& text) override
    {
        if (onMessage)
            onMessage();
        informed.push_back(text);
        shown.push_back("OK: " + text);
    }
    bool confirm(const std::string& text) override
    {
        if (onMessage)
            onMessage();
        confirmed.push_back(text);
        shown.push_back("OK/Cancel: " + text);
        return answer;
    }
    bool confirmDestructive(const std::string& text) override
    {
        if (onMessage)
            onMessage();
        confirmed.push_back(text);
        shown.push_back("OK/(Cancel): " + text);
        return answer;
    }

    bool answer = true;  // OK
    // Runs as each message comes up, before it is recorded.
    std::function<void()> onMessage;
    std::vector<std::string> informed;
    std::vector<std::string> confirmed;
    // Every kind in the order shown, as "OK: text", "OK/Cancel: text" and,
    // with Cancel the default, "OK/(Cancel): text".
    std::vector<std::string> shown;
};

} // namespace orvix::testing
