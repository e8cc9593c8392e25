#pragma once

#include <QObject>
#include <QRect>

#include <vector>

class QWidget;

namespace orvix::console {

// Parts of one window's widgets repainted together, in one pass of the
// window's painting. Asking each widget for update() would post an event and
// wake the event loop once more for every picture; repaint() on each would run
// a whole pass per widget. So the first part is repainted at once and the
// others are marked as that pass begins, which takes them in.
class RepaintBatch final : public QObject {
public:
    explicit RepaintBatch(QWidget& window);
    ~RepaintBatch() override;

    void add(QWidget& widget, const QRect& part);
    void add(QWidget& widget);
    // Paints all that was added, and starts empty again.
    void paint();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void markTheRest();

    QWidget& window_;
    struct Part {
        QWidget* widget;
        QRect rect;
    };
    std::vector<Part> parts_;
    std::size_t marked_ = 0;  // parts_[0, marked_) are repainted or marked
};

} // namespace orvix::console
