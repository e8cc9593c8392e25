#pragma once

#include <algorithm>
#include <string_view>

namespace orvix::unit {

// ASCII letters compared without regard to case; the names typed here are ASCII.
inline bool equalIgnoringCase(std::string_view a, std::string_view b)
{
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [&](char x, char y) { return lower(x) == lower(y); });
}

} // namespace orvix::unit
