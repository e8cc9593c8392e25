#pragma once

#include "bar_geometry.h"

#include <QColor>
#include <QFrame>

#include <optional>

namespace orvix::console {

class RepaintBatch;

// One of the six bar boxes of "Signal indication". A new value is kept at
// once and shows at the next repaint of the inside, which the owner asks for
// with repaintLevel(): it decides how often a fast stream is worth drawing,
// and paints what changed in all its widgets at once.
class LevelBar final : public QFrame {
public:
    LevelBar(const QColor& colour, QWidget* parent);

    void setLevel(int level);
    int level() const { return level_; }
    void repaintLevel(RepaintBatch& batch);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor colour_;
    int level_ = 0;
    bool drawn_ = false;  // a box shows nothing until its first frame
    std::optional<BarPixels> repainted_;  // the bar as last asked to be repainted
};

} // namespace orvix::console
