#pragma once

#include "ui/lamp_colours.h"

#include <QPixmap>
#include <QRect>
#include <QWidget>

#include <array>
#include <span>
#include <vector>

namespace orvix::console {

// The fifteen lamps with their states, drawn by one widget laid over them and
// shaped to their boxes: what changed in a picture is one repaint of this
// widget, whatever the number of lamps. Each lamp is the largest filled
// circle that fits its box; the boxes' own widgets only mark where they
// stand, under their names, and never paint.
//
// Once a lamp changes, each box's looks (lit or dark, fresh or old) are drawn
// ahead over what the window paints beneath them, and a picture copies them:
// the view then paints opaquely, so the group boxes beneath are not repainted
// with it. A change to how the window looks (enabled, palette, style, font,
// activation) has the looks drawn again at the next change; until then the
// view draws the circles over what is beneath, as the window repaints it.
class LampsView final : public QWidget {
    Q_OBJECT
public:
    struct Lamp {
        const QWidget* box;  // where the lamp stands: somewhere below the view's parent
        ui::LampKind kind;
    };
    // The boxes stand where they will stay. Every lamp starts dark.
    LampsView(std::span<const Lamp> lamps, QWidget* parent);

    // Kept at once; shows at the next showChanges().
    void setLit(std::size_t lamp, bool lit);
    // The colour of the lamp in `box`, lit or dark.
    QColor colour(const QWidget& box) const;
    // Asks for a repaint of the lamps that changed since the last call.
    void showChanges();
    // Old data: the lamps keep their states, ringed in grey.
    void setStale(bool stale);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    struct Face {
        const QWidget* place = nullptr;
        ui::LampKind kind = ui::LampKind::Status;
        QRect box;  // in this widget
        bool lit = false;
        bool shown = false;  // lit, as last asked to be repainted
        std::array<QPixmap, 4> looks;  // by lookIndex(), while looksDrawn_
    };
    static std::size_t lookIndex(bool lit, bool stale) { return (lit ? 1 : 0) + (stale ? 2 : 0); }
    void drawFace(QPainter& painter, const Face& face, bool lit, bool stale) const;
    void drawLooks();
    void forgetLooks();

    std::vector<Face> faces_;
    bool stale_ = false;
    bool looksDrawn_ = false;
};

} // namespace orvix::console
