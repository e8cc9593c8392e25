#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace orvix::exporter {

// How long a release lasts unless given, and at most: a working day.
inline constexpr std::chrono::minutes kDefaultRelease{30};
inline constexpr std::chrono::minutes kLongestRelease{24 * 60};

// Who may release a unit: anyone on this machine, and from elsewhere only
// a request whose "Authorization: Bearer TOKEN" carries the token the
// exporter was given (none: nobody from elsewhere). Whoever can reach the
// metrics can do no more than read them.
bool mayRelease(bool fromLoopback, std::optional<std::string_view> authorization,
                const std::optional<std::string>& token);

// The minutes of a release as the request gives them ("30"; nothing: the
// default); nothing when they are no whole number in 1..kLongestRelease.
std::optional<std::chrono::minutes> releaseMinutes(std::optional<std::string_view> given);

// The token in a token file's text: its first line without the blanks
// around it; nothing when that is empty.
std::optional<std::string> tokenOfFile(std::string_view text);

} // namespace orvix::exporter
