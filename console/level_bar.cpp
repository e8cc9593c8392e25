/*
 * Keeps one bar's colour and level; the bar has pixels only once a level has been set.
 */
#include "level_bar.h"

namespace orvix::console {

LevelBar::LevelBar(const QColor& colour, QWidget* parent) : QWidget(parent), colour_(colour)
{
}

std::optional<BarPixels> LevelBar::pixels() const
{
    if (!level_)
        return std::nullopt;
    return barPixels(*level_);
}

} // namespace orvix::console
