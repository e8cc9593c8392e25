#pragma once

#include <QWidget>

#include <span>
#include <vector>

namespace orvix::console {

class LevelBar;

// The insides of the six bar boxes, drawn by one widget laid over them and
// shaped to them. At the line's full rate most bars move in every picture; a
// paint per box would cost a painter and the window's repaint bookkeeping for
// each, where this widget shows them all with one. The boxes still draw their
// borders, and their insides too whenever the window paints them anew.
class BarInsides final : public QWidget {
public:
    // `parent` holds the bars somewhere below it; they stand where they will stay.
    BarInsides(std::span<LevelBar* const> bars, QWidget* parent);

    // A part of a bar box, in this widget's coordinates.
    QRect mapFromBar(const LevelBar& bar, const QRect& part) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Box {
        LevelBar* bar;
        QPoint offset;  // of the box's origin in this widget
        QRect inside;   // in this widget
    };
    std::vector<Box> boxes_;
};

} // namespace orvix::console
