#pragma once

#include <QColor>
#include <QFrame>

namespace orvix::console {

// One of the six bar boxes of "Signal indication". A new value only asks for
// a repaint, so a fast stream of status frames costs one paint per frame shown.
class LevelBar final : public QFrame {
public:
    LevelBar(const QColor& colour, QWidget* parent);

    void setLevel(int level);
    int level() const { return level_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor colour_;
    int level_ = 0;
    bool drawn_ = false;  // a box shows nothing until its first frame
};

} // namespace orvix::console
