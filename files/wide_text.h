#pragma once

#include <string>

namespace orvix::files {

// UTF-8 to Windows' UTF-16 and back, for every call that takes a name from
// the system or gives one to it. Empty when the text is not valid.
std::wstring wideOf(const std::string& text);
std::string utf8Of(const std::wstring& text);

} // namespace orvix::files
