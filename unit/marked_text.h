#pragma once

#include <functional>
#include <string>
#include <vector>

namespace orvix::unit {

// A text a person reads, as plain C++ hands it to a front end: a pattern
// marked with ORVIX_TRANSLATE_NOOP(context, ...) where it is written, whose
// %1, %2 ... take its values in order. A value is a name or number shown as
// it is in every language (a port, a path, a command to type, 115200), or a
// marked text of its own. Each front end speaks it in its language; English
// is the patterns as written.
class MarkedText {
public:
    // The translation of `pattern` in `context`, in UTF-8.
    using Translate = std::function<std::string(const char* context, const char* pattern)>;

    MarkedText() = default;  // nothing to say
    // A value, the same in every language.
    MarkedText(std::string value) : value_(std::move(value)) {}  // implicit: values read as they are
    MarkedText(const char* context, const char* pattern, std::vector<MarkedText> values = {})
        : context_(context), pattern_(pattern), values_(std::move(values))
    {
    }

    bool empty() const { return pattern_ == nullptr && value_.empty(); }
    std::string spoken(const Translate& translate) const;
    std::string english() const;

private:
    const char* context_ = nullptr;
    const char* pattern_ = nullptr;  // null: a value
    std::vector<MarkedText> values_;
    std::string value_;
};

// `pattern` with each %N (1..99) replaced by values[N - 1] in one pass, so
// that a value holding "%2" stays as it is; a %N with no value stays too.
std::string fillPlaceholders(const std::string& pattern, const std::vector<std::string>& values);

} // namespace orvix::unit
