#include "command_line_front_end.h"

namespace orvix::cli {

void CommandLineFrontEnd::settingsReceived(unit::Exchange, const unit::SettingsRecord& asSent)
{
    lastReceived_ = asSent;
    // As the settings panel takes a record: a field it cannot show stays as it was.
    record_ = unit::mergeInRange(record_, asSent);
}

} // namespace orvix::cli
