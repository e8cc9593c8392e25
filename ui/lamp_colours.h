#pragma once

#include <QColor>

namespace orvix::ui {

// The two kinds of lamp in "Alarm status": one alarm lamp per channel, red,
// and four status lamps, blue; dark, each is a pale tint of its colour.
enum class LampKind { Alarm, Status };

inline QColor lampColour(LampKind kind, bool lit)
{
    if (kind == LampKind::Alarm)
        return lit ? QColor(255, 0, 0) : QColor(255, 192, 192);
    return lit ? QColor(0, 0, 255) : QColor(192, 192, 255);
}

} // namespace orvix::ui
