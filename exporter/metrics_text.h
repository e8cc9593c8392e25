#pragma once

#include "unit_state.h"

#include <chrono>
#include <span>
#include <string>
#include <string_view>

namespace orvix::exporter {

// Prometheus's text exposition format, version 0.0.4.
inline constexpr std::string_view kMetricsContentType = "text/plain; version=0.0.4; charset=utf-8";

// Every unit's present state as Prometheus reads it: each metric's HELP and
// TYPE, then its samples in the units' order. `now` dates the ages.
std::string metricsText(std::span<const UnitState> units, Instant now, std::string_view version);

// The last family, appended once the rest is made: how long that took.
std::string scrapeDurationText(std::chrono::nanoseconds took);

// A label's value as the format quotes it: backslash, double quote and
// line feed escaped.
std::string escapedLabelValue(std::string_view value);

} // namespace orvix::exporter
