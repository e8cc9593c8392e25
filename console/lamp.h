#pragma once

#include <QColor>
#include <QPixmap>
#include <QWidget>

namespace orvix::console {

class RepaintBatch;

// A filled circle, the largest that fits the lamp's box, lit or dark. A new
// state is kept at once and shows at the next repaintLamp(), as with the bars.
//
// The lamps stand on tinted group boxes whose drawing (frames, captions) costs
// far more than a lamp; a transparent lamp would repaint them on every change.
// So the group hands each lamp a copy of what lies beneath it before it first
// changes, and the lamp paints as an opaque widget; anything that may change
// that backdrop drops it.
class Lamp final : public QWidget {
public:
    enum class Kind { Alarm, Status };

    Lamp(Kind kind, QWidget* parent);

    void setLit(bool lit) { lit_ = lit; }
    void repaintLamp(RepaintBatch& batch);
    QColor colour() const;

    // For the group that draws what lies beneath its lamps: whether the next
    // repaintLamp() would paint without a backdrop, leaving the lamp out of
    // that drawing, and handing it its piece.
    bool wantsBackdrop() const { return lit_ != shown_ && backdrop_.isNull() && isVisible(); }
    void leaveOutOfDrawing(bool out) { capturing_ = out; }
    void takeBackdrop(const QPixmap& backdrop);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void dropBackdrop();

    Kind kind_;
    bool lit_ = false;
    bool shown_ = false;  // the state as last asked to be repainted
    bool capturing_ = false;  // the window is being drawn for the backdrops
    QPixmap backdrop_;
};

} // namespace orvix::console
