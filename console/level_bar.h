#pragma once

#include "bar_geometry.h"

#include <QColor>
#include <QWidget>

#include <optional>

namespace orvix::console {

// One of the six bar boxes of "Signal indication": where the box stands and
// the level it shows. BarsView draws it, border and inside.
class LevelBar final : public QWidget {
    Q_OBJECT
public:
    LevelBar(const QColor& colour, QWidget* parent);

    void setLevel(int level) { level_ = level; }
    int level() const { return level_.value_or(0); }
    const QColor& colour() const { return colour_; }
    // Where the bar stands inside the box; none until the first frame, when
    // the box is white.
    std::optional<BarPixels> pixels() const;

private:
    QColor colour_;
    std::optional<int> level_;
};

} // namespace orvix::console
