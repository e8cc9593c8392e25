#include "wrapping_button.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace orvix::console {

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
    // Two lines of this font are a few pixels taller than the button; the
    // caption has no descenders, so letting the line boxes overhang costs nothing.
    painter.drawItemText(rect(), Qt::AlignCenter | Qt::TextWordWrap | Qt::TextDontClip, palette(), isEnabled(),
                         text(), QPalette::ButtonText);
}

} // namespace orvix::console
