#pragma once

#include "unit/settings_record.h"

#include <string>

namespace orvix::cli {

// One setting a line, "name value", in record order.
std::string settingsLines(const unit::SettingsRecord& record);

// One flat JSON object with the same names as keys, one key a line: list
// settings as their entries' texts, the rest as numbers.
std::string settingsJson(const unit::SettingsRecord& record);

// "name old -> new" for each setting that differs, in record order.
std::string settingsChanges(const unit::SettingsRecord& before, const unit::SettingsRecord& after);

} // namespace orvix::cli
