#pragma once

#include "bar_geometry.h"

#include <QRect>
#include <QWidget>

#include <optional>
#include <span>
#include <vector>

namespace orvix::console {

class LevelBar;

// The six bar boxes, border and inside, drawn from their levels by one opaque
// widget laid over them and shaped to them. At the line's full rate most bars
// move in every picture; one widget shows them all with one painter, and the
// boxes beneath never paint.
class BarsView final : public QWidget {
    Q_OBJECT
public:
    // `parent` holds the bars somewhere below it; they stand where they will stay.
    BarsView(std::span<LevelBar* const> bars, QWidget* parent);

    // Repaints, at once, the rows that look different since the last call.
    void showChanges();
    // Old data: the bars stay at their heights, in grey.
    void setStale(bool stale);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Box {
        LevelBar* bar;
        QRect frame;   // in this widget
        QRect inside;  // in this widget
        std::optional<BarPixels> shown;  // as last asked to be repainted
    };
    void paintInside(QPainter& painter, const Box& box) const;

    std::vector<Box> boxes_;
    bool stale_ = false;
};

} // namespace orvix::console
