/*
 * Renders marked texts. spoken first renders each nested value the same way, then translates the
 * pattern through the caller's function and fills the placeholders. english runs the same path
 * with a function that returns each pattern unchanged.
 */
#include "marked_text.h"

namespace orvix::unit {

std::string MarkedText::spoken(const Translate& translate) const
{
    // A plain value is returned as it is and never passed to the translate function.
    if (pattern_ == nullptr)
        return value_;
    std::vector<std::string> values;
    values.reserve(values_.size());
    for (const MarkedText& value : values_)
        values.push_back(value.spoken(translate));
    return fillPlaceholders(translate(context_, pattern_), values);
}

std::string MarkedText::english() const
{
    return spoken([](const char*, const char* pattern) { return std::string(pattern); });
}

std::string fillPlaceholders(const std::string& pattern, const std::vector<std::string>& values)
{
    const auto digit = [&pattern](std::size_t at) {
        return at < pattern.size() && pattern[at] >= '0' && pattern[at] <= '9' ? pattern[at] - '0' : -1;
    };
    std::string text;
    std::size_t at = 0;
    while (at < pattern.size()) {
        const int first = pattern[at] == '%' ? digit(at + 1) : -1;
        // A % that is not followed by a digit from 1 to 9 is copied as it is, and that includes
        // %0.
        if (first <= 0) {
            text += pattern[at++];
            continue;
        }
        const int second = digit(at + 2);
        // Two digits are read greedily. With five values, "%12" asks for value 12, which does not
        // exist, so it stays as written rather than becoming value 1 followed by "2".
        const std::size_t number = second < 0 ? first : first * 10 + second;
        const std::size_t length = second < 0 ? 2 : 3;
        if (number <= values.size())
            text += values[number - 1];
        else
            text.append(pattern, at, length);
        at += length;
    }
    return text;
}

} // namespace orvix::unit
