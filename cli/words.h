#pragma once

#include "unit/marked_text.h"
#include "unit/text_mark.h"

#include <vector>

namespace orvix::cli {

// orvixctl's own texts for a person, in its translation context "orvixctl":
// `pattern` is marked with ORVIX_TRANSLATE_NOOP("orvixctl", ...) (plain C++)
// or QT_TRANSLATE_NOOP("orvixctl", ...) where it is written.
inline unit::MarkedText words(const char* pattern, std::vector<unit::MarkedText> values = {})
{
    return {"orvixctl", pattern, std::move(values)};
}

} // namespace orvix::cli
