/*
 * Paints one band per channel under the plot, using the mark columns computed for the same stretch
 * as the lines. It writes the channel's name to the left of the band. Each pixel column whose bits
 * are set gets a 1 px wide alarm bar and one short bar per status lamp. showMarks swaps in new
 * columns and the plot's left offset, then schedules a repaint.
 */
#include "trend_marks.h"

#include "ui/translated_text.h"
#include "ui/lamp_colours.h"
#include "trend_texts.h"

#include <QPainter>

namespace orvix::trendwindow {

namespace {

// A channel's band: the alarm row, then one row per status lamp.
constexpr int kAlarmRow = 6;
constexpr int kStatusRow = 3;
constexpr int kRowGap = 1;
constexpr int kBandGap = 4;
// With these sizes a band is 6 + 4 × (3 + 1) + 4 = 26 px tall; the last 4 px stay empty to part
// the channels.
constexpr int kBand = kAlarmRow + 4 * (kStatusRow + kRowGap) + kBandGap;

} // namespace

TrendMarks::TrendMarks(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("trendMarks"));
    setToolTip(ui::translated(trend_text::kMarksHint));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize TrendMarks::sizeHint() const
{
    // The height is fixed at one band per channel; the width only sets a floor, since the policy
    // lets the strip expand horizontally.
    return {200, static_cast<int>(unit::kChannelCount) * kBand};
}

void TrendMarks::showMarks(trend::MarkColumns marks, int left)
{
    marks_ = std::move(marks);
    left_ = left;
    update();
}

void TrendMarks::paintEvent(QPaintEvent*)
{
    const QColor alarm = ui::lampColour(ui::LampKind::Alarm, true);
    const QColor status = ui::lampColour(ui::LampKind::Status, true);
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    for (std::size_t ch = 0; ch < unit::kChannelCount; ++ch) {
        const int top = static_cast<int>(ch) * kBand;
        painter.setPen(palette().windowText().color());
        // The name goes right-aligned into the space before the plot, 4 px short of it. A left_
        // under 4 gives that space zero width rather than a negative one.
        painter.drawText(QRect(0, top, std::max(left_ - 4, 0), kBand - kBandGap), Qt::AlignRight | Qt::AlignVCenter,
                         ui::translated(trend_text::kChannels[ch]));
        const std::vector<std::uint8_t>& columns = marks_[ch];
        for (std::size_t x = 0; x < columns.size(); ++x) {
            const std::uint8_t bits = columns[x];
            // Columns with no bit set are skipped, so most of the strip is just the window's
            // background.
            if (bits == 0)
                continue;
            // Column x of the marks sits at left_ + x, under the plot's pixel column x.
            const int px = left_ + static_cast<int>(x);
            if (bits & unit::status_bits::kAlarm)
                painter.fillRect(px, top, 1, kAlarmRow, alarm);
            for (std::size_t lamp = 0; lamp < unit::status_bits::kLamps.size(); ++lamp) {
                // Lamp rows stack under the alarm row: lamp 2 starts at top + 6 + 1 + 2 × 4 = top
                // + 15 and is 3 px tall.
                if (bits & unit::status_bits::kLamps[lamp])
                    painter.fillRect(px, top + kAlarmRow + kRowGap + static_cast<int>(lamp) * (kStatusRow + kRowGap), 1,
                                     kStatusRow, status);
            }
        }
    }
}

} // namespace orvix::trendwindow
