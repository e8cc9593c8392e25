/*
 * Picks a lamp's colour from its kind and state: full red or blue when lit, and a pale tint of the
 * same hue when dark.
 */
#include "lamp.h"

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

QColor Lamp::colour() const
{
    if (!lit_)
        return kind_ == Kind::Alarm ? kAlarmDark : kStatusDark;
    return litColour(kind_);
}

QColor Lamp::litColour(Kind kind)
{
    return kind == Kind::Alarm ? kAlarmLit : kStatusLit;
}

} // namespace orvix::console
