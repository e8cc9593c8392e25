#pragma once

#include "bar_geometry.h"

#include <QColor>
#include <QFrame>

#include <optional>

class QPainter;

namespace orvix::console {

// One of the six bar boxes of "Signal indication". A new value is kept at
// once and shows when the inside is next painted; the owner asks what changed
// with takeChange() and decides how often a fast stream is worth drawing, and
// by which widget (see BarInsides).
class LevelBar final : public QFrame {
public:
    LevelBar(const QColor& colour, QWidget* parent);

    void setLevel(int level);
    int level() const { return level_; }

    // The part of the inside that looks different since the last call, in
    // this box's coordinates; nothing when the bar still covers the same pixels.
    std::optional<QRect> takeChange();
    // White, and the bar once a frame has come, drawn into `inside`.
    void paintInside(QPainter& painter, const QRect& inside) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor colour_;
    int level_ = 0;
    bool drawn_ = false;  // a box shows nothing until its first frame
    std::optional<BarPixels> taken_;  // the bar as last handed out by takeChange()
};

} // namespace orvix::console
