#pragma once

#include <string>
#include <string_view>

namespace orvix::cli {

// The text as a JSON string, quotes included.
std::string jsonString(std::string_view text);

} // namespace orvix::cli
