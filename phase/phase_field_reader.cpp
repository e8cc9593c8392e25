/*
 * Reads fields straight from the stream buffer. Each call spends at most kMaxFieldLength bytes,
 * counted by take().
 */
#include "phase_field_reader.h"

namespace orvix::phase {

namespace {

constexpr int kEof = std::char_traits<char>::eof();

bool isBlank(int c) { return c == ' ' || c == '\t'; }
bool isFieldEnd(int c) { return c == ',' || c == '\r' || c == '\n' || c == kEof; }

} // namespace

// Moves past the current byte and returns the one after it.
int FieldReader::take()
{
    // remaining_ counts down the budget of this field, and spent() ends loops at zero.
    if (remaining_ > 0)
        --remaining_;
    // snextc moves past the current byte and peeks at the next one without consuming it.
    return buffer_->snextc();
}

// Past the comma or line end that ended a field; c is the current byte.
void FieldReader::consumeFieldEnd(int c)
{
    if (c == ',' || c == '\n') {
        buffer_->sbumpc();
    } else if (c == '\r') {
        // For CR LF the LF is consumed too; a lone CR is passed and the following byte is left for
        // the next field.
        if (buffer_->snextc() == '\n')
            buffer_->sbumpc();
    }
}

std::optional<std::string> FieldReader::next()
{
    if (!buffer_)
        return std::nullopt;
    // The budget is reset for each field.
    remaining_ = kMaxFieldLength;

    int c = buffer_->sgetc();
    while (isBlank(c) && !spent())
        c = take();
    // Blanks followed by the end of input give nothing, not an empty field.
    if (c == kEof)
        return std::nullopt;

    std::string field;
    if (c == '"') {
        c = take();
        while (c != '"' && c != kEof && !spent()) {
            field.push_back(static_cast<char>(c));
            c = take();
        }
        // The quote was not closed, by the end of input or the budget, so no field end is consumed
        // and the rest is read as the next field.
        if (c != '"')
            return field;
        c = take();
        while (!isFieldEnd(c) && !spent())
            c = take();
    } else {
        while (!isFieldEnd(c) && !spent()) {
            field.push_back(static_cast<char>(c));
            c = take();
        }
        while (!field.empty() && isBlank(static_cast<unsigned char>(field.back())))
            field.pop_back();
    }
    consumeFieldEnd(c);
    return field;
}

} // namespace orvix::phase
