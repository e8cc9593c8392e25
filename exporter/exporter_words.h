#pragma once

#include "unit/marked_text.h"
#include "unit/text_mark.h"

#include <vector>

namespace orvix::exporter {

// The exporter's own texts for a person, in its translation context
// "orvix-exporter": `pattern` is marked with
// ORVIX_TRANSLATE_NOOP("orvix-exporter", ...) where it is written.
inline unit::MarkedText words(const char* pattern, std::vector<unit::MarkedText> values = {})
{
    return {"orvix-exporter", pattern, std::move(values)};
}

} // namespace orvix::exporter
