#include "wrapping_button.h"

#include <QStyleOptionButton>
#include <QStylePainter>

#include <algorithm>

namespace orvix::ui {

namespace {

// Words filled into lines no wider than `width`; a word wider than that
// stands on a line of its own.
QStringList wrapped(const QString& text, const QFontMetrics& metrics, int width)
{
    QStringList lines;
    for (const QString& word : text.split(u' ', Qt::SkipEmptyParts)) {
        if (!lines.isEmpty() && metrics.horizontalAdvance(lines.last() + u' ' + word) <= width)
            lines.last() += u' ' + word;
        else
            lines << word;
    }
    return lines;
}

} // namespace

WrappingButton::WrappingButton(const QString& text, QWidget* parent) : QPushButton(text, parent)
{
}

void WrappingButton::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text.clear();
    painter.drawControl(QStyle::CE_PushButton, option);

    const QRect inside = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    const QFontMetrics metrics = fontMetrics();
    const QStringList lines = wrapped(text(), metrics, inside.width());
    if (lines.size() < 2) {
        painter.drawItemText(inside, Qt::AlignCenter, palette(), isEnabled(), text(), QPalette::ButtonText);
        return;
    }
    // The lines' ink, from the highest letter top to the lowest letter bottom,
    // rather than the font's full line height.
    int above = 0;
    int below = 0;
    for (const QString& line : lines) {
        const QRect ink = metrics.tightBoundingRect(line);
        above = std::max(above, -ink.top());
        below = std::max(below, ink.bottom() + 1);
    }
    const int inkHeight = above + below;
    const auto count = static_cast<int>(lines.size());
    // As much of the font's own gap between lines as fits.
    const int room = inside.height() - count * inkHeight;
    const int gap = std::clamp(room / (count + 1), 1, std::max(1, metrics.lineSpacing() - inkHeight));
    const int block = count * inkHeight + (count - 1) * gap;
    int baseline = inside.top() + (inside.height() - block) / 2 + above;
    for (const QString& line : lines) {
        const QRect box(inside.left(), baseline - metrics.ascent(), inside.width(), metrics.height());
        painter.drawItemText(box, Qt::AlignHCenter | Qt::AlignTop | Qt::TextDontClip, palette(), isEnabled(), line,
                             QPalette::ButtonText);
        baseline += inkHeight + gap;
    }
}

} // namespace orvix::ui
