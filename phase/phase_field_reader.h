#pragma once

#include <cstddef>
#include <istream>
#include <optional>
#include <string>

namespace orvix::phase {

// Comma-separated fields as the phase data file is read:
// - blanks (space, tab) before a field are skipped;
// - a field beginning with a double quote runs to the next double quote, line
//   ends included, and both quotes are dropped; whatever follows the closing
//   quote up to the comma or line end is dropped too;
// - any other field runs to a comma or line end (CR LF, LF or a lone CR),
//   and its trailing blanks are dropped;
// - an empty line is one empty field;
// - reading one field takes at most kMaxFieldLength bytes of input; a field
//   not ended by then ends there and the rest is read as the next field, so
//   that a file that is no phase file (one endless line, a binary file) costs
//   a bounded amount of memory and reading.
class FieldReader {
public:
    static constexpr std::size_t kMaxFieldLength = 1024;

    explicit FieldReader(std::istream& in) : buffer_(in.rdbuf()) {}

    // The next field, or nothing once the input is exhausted.
    std::optional<std::string> next();

private:
    int take();
    bool spent() const { return remaining_ == 0; }
    void consumeFieldEnd(int c);

    std::streambuf* buffer_;
    std::size_t remaining_ = 0;
};

} // namespace orvix::phase
