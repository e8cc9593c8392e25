#pragma once

#include "ui/channel_colours.h"

#include <QColor>

namespace orvix::ui {

// The two kinds of lamp in "Alarm status": one alarm lamp per channel, red,
// and four status lamps, blue; dark, each is a pale tint of its colour.
enum class LampKind { Alarm, Status };

inline QColor lampColour(LampKind kind, bool lit)
{
    if (kind == LampKind::Alarm)
        return ui::colourOf(lit ? unit::kAlarmLit : unit::kAlarmDark);
    return ui::colourOf(lit ? unit::kStatusLit : unit::kStatusDark);
}

} // namespace orvix::ui
