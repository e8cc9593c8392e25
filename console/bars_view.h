#pragma once

#include "bar_geometry.h"

#include <QColor>
#include <QRect>
#include <QWidget>

#include <optional>
#include <span>
#include <vector>

namespace orvix::console {

// The six bar boxes, border and inside, with the levels they show, drawn by
// one opaque widget laid over them and shaped to them. At the line's full
// rate most bars move in every picture; one widget shows them all with one
// painter. The boxes' own widgets only mark where they stand, under their
// names, and never paint.
class BarsView final : public QWidget {
    Q_OBJECT
public:
    struct Bar {
        const QWidget* box;  // where the box stands: somewhere below the view's parent
        QColor colour;
    };
    // The boxes stand where they will stay.
    BarsView(std::span<const Bar> bars, QWidget* parent);

    // Kept at once; shows at the next showChanges().
    void setLevel(std::size_t bar, int level);
    // The level of the bar in `box`; 0 before the first frame.
    int level(const QWidget& box) const;
    // Repaints, at once, the rows that look different since the last call.
    void showChanges();
    // Old data: the bars stay at their heights, in grey.
    void setStale(bool stale);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Box {
        const QWidget* place;
        QColor colour;
        QRect frame;   // in this widget
        QRect inside;  // in this widget
        std::optional<int> level;        // none until the first frame, when the box is white
        std::optional<BarPixels> shown;  // as last asked to be repainted
    };
    static std::optional<BarPixels> pixelsOf(const Box& box);
    void paintBorder(QPainter& painter, const Box& box) const;
    void paintInside(QPainter& painter, const Box& box) const;

    std::vector<Box> boxes_;
    bool stale_ = false;
};

} // namespace orvix::console
