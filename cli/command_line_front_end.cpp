#include "command_line_front_end.h"

#include "link/messages.h"

namespace orvix::cli {

void CommandLineFrontEnd::begin(ExchangeKind kind)
{
    exchange_ = kind;
    noResponses_ = 0;
}

void CommandLineFrontEnd::showMessage(const std::string& text)
{
    if (text == link::text::kNoResponse)
        ++noResponses_;
}

void CommandLineFrontEnd::askOkCancel(const std::string&)
{
    ++noResponses_;
}

void CommandLineFrontEnd::applySettings(const link::SettingsRecord& record)
{
    lastReceived_ = record;
    record_ = record;
}

} // namespace orvix::cli
