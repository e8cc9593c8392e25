#pragma once

#include "sample.h"

#include <array>
#include <optional>

namespace orvix::trend {

enum class Span : std::uint8_t { OneMinute, TenMinutes, OneHour, All };
inline constexpr std::array<Span, 4> kSpans = {Span::OneMinute, Span::TenMinutes, Span::OneHour, Span::All};

struct TimeRange {
    Millis from{0};
    Millis to{0};
    Millis length() const { return to - from; }
    friend bool operator==(const TimeRange&, const TimeRange&) = default;
};

// Which stretch of a recording the window shows: a span that ends at the
// newest data and follows it, or, once scrolled back or paused, ends where it
// was left. Scrolling forward to the newest data follows it again.
class TimeView {
public:
    void setSpan(Span span) { span_ = span; }
    Span span() const { return span_; }
    bool following() const { return !heldEnd_; }

    // The stretch to show of data from `first` to `newest`.
    TimeRange range(Millis first, Millis newest) const;

    void pause(Millis newest);
    void follow() { heldEnd_.reset(); }
    // Moves the stretch by `by` (back when negative), pausing, but not back
    // past the first frame; with all of it in view, only pauses.
    void scroll(Millis by, Millis first, Millis newest);

private:
    Span span_ = Span::OneMinute;
    std::optional<Millis> heldEnd_;
};

} // namespace orvix::trend
