#include "lamp.h"

#include <QPainter>

namespace orvix::console {

namespace {

const QColor kAlarmLit(255, 0, 0);
const QColor kAlarmDark(255, 192, 192);
const QColor kStatusLit(0, 0, 255);
const QColor kStatusDark(192, 192, 255);

} // namespace

Lamp::Lamp(Kind kind, QWidget* parent) : QWidget(parent), kind_(kind)
{
}

void Lamp::setLit(bool lit)
{
    if (lit == lit_)
        return;
    lit_ = lit;
    update();
}

QColor Lamp::colour() const
{
    if (kind_ == Kind::Alarm)
        return lit_ ? kAlarmLit : kAlarmDark;
    return lit_ ? kStatusLit : kStatusDark;
}

void Lamp::paintEvent(QPaintEvent*)
{
    const int diameter = std::min(width(), height()) - 1;
    QRect circle(0, 0, diameter, diameter);
    circle.moveCenter(rect().center());
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(palette().color(QPalette::WindowText), 1));
    painter.setBrush(colour());
    painter.drawEllipse(circle);
}

} // namespace orvix::console
