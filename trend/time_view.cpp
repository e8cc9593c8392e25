#include "time_view.h"

#include <algorithm>

namespace orvix::trend {

namespace {

Millis lengthOf(Span span)
{
    using namespace std::chrono_literals;
    switch (span) {
    case Span::OneMinute: return 1min;
    case Span::TenMinutes: return 10min;
    case Span::OneHour: return 1h;
    case Span::All: break;
    }
    return 0ms;
}

} // namespace

TimeRange TimeView::range(Millis first, Millis newest) const
{
    const Millis end = heldEnd_ ? std::min(*heldEnd_, newest) : newest;
    if (span_ == Span::All)
        return {first, std::max(end, first + Millis{1})};
    return {end - lengthOf(span_), end};
}

void TimeView::pause(Millis newest)
{
    if (!heldEnd_)
        heldEnd_ = newest;
}

void TimeView::scroll(Millis by, Millis first, Millis newest)
{
    // All of it is in view already: scrolling only holds it still.
    if (span_ == Span::All) {
        pause(newest);
        return;
    }
    // The stretch's start goes no further back than the first frame.
    const Millis earliestEnd = std::min(first + lengthOf(span_), newest);
    const Millis end = std::clamp(heldEnd_.value_or(newest) + by, earliestEnd, newest);
    if (end == newest && by > Millis{0})
        heldEnd_.reset();
    else
        heldEnd_ = end;
}

} // namespace orvix::trend
