/*
 * Guards and reads the parts of a release request: who may send it, how many minutes it asks for,
 * and the token it must carry.
 */
#include "release_rule.h"

#include <charconv>

namespace orvix::exporter {

namespace {

constexpr std::string_view kBlanks = " \t\r\v\f";

// Equal texts, looked at whole whatever the first difference, so that the
// time taken tells nothing of how much of a guess was right.
bool sameSecret(std::string_view given, std::string_view secret)
{
    // A length mismatch marks a difference at once, yet the loop still runs over every byte given,
    // reading the secret cyclically so it never reads past its end; the secret must not be empty,
    // which mayRelease checks first.
    unsigned char difference = given.size() == secret.size() ? 0 : 1;
    for (std::size_t i = 0; i < given.size(); ++i)
        difference |= static_cast<unsigned char>(given[i] ^ secret[i % secret.size()]);
    return difference == 0;
}

} // namespace

bool mayRelease(bool fromLoopback, std::optional<std::string_view> authorization,
                const std::optional<std::string>& token)
{
    if (fromLoopback)
        return true;
    constexpr std::string_view kScheme = "Bearer ";
    if (!token || token->empty() || !authorization || !authorization->starts_with(kScheme))
        return false;
    return sameSecret(authorization->substr(kScheme.size()), *token);
}

std::optional<std::chrono::minutes> releaseMinutes(std::optional<std::string_view> given)
{
    if (!given)
        return kDefaultRelease;
    int minutes = 0;
    const char* end = given->data() + given->size();
    const auto [stop, error] = std::from_chars(given->data(), end, minutes);
    // "30" gives 30; "0", "-5", "30m" and " 30" give nothing, as from_chars takes no blanks and
    // must use up the whole text.
    if (given->empty() || error != std::errc{} || stop != end || minutes < 1 || minutes > kLongestRelease.count())
        return std::nullopt;
    return std::chrono::minutes{minutes};
}

std::optional<std::string> tokenOfFile(std::string_view text)
{
    std::string_view line = text.substr(0, text.find('\n'));
    const std::size_t first = line.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return std::nullopt;
    // "  abc \r" becomes "abc", so a Windows line end adds nothing to the token.
    line = line.substr(first, line.find_last_not_of(kBlanks) - first + 1);
    return std::string(line);
}

} // namespace orvix::exporter
