#pragma once

#include "unit/text_mark.h"

// What every plot of the phase table calls its parts: the phase plot window
// and the service report. Marked for translation in the context "orvix".
namespace orvix::phase::text {

inline constexpr const char* kPhaseAxis = ORVIX_TRANSLATE_NOOP("orvix", "Phase");
inline constexpr const char* kNoiseAxis = ORVIX_TRANSLATE_NOOP("orvix", "Noise");
inline constexpr const char* kQuietestPhase = ORVIX_TRANSLATE_NOOP("orvix", "Quietest phase");

} // namespace orvix::phase::text
