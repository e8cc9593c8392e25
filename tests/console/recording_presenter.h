#pragma once

#include "console/message_presenter.h"

#include <functional>
#include <string>
#include <vector>

namespace orvix::testing {

// Records the messages instead of showing them; answers questions as told.
class RecordingPresenter final : public console::MessagePresenter {
public:
    void inform(const std::string& text) override
    {
        if (onMessage)
            onMessage();
        informed.push_back(text);
    }
    bool confirm(const std::string& text) override
    {
        if (onMessage)
            onMessage();
        confirmed.push_back(text);
        return answer;
    }

    bool answer = true;  // OK
    std::function<void()> onMessage;
    std::vector<std::string> informed;
    std::vector<std::string> confirmed;
};

} // namespace orvix::testing
