#pragma once

#include "ui/lamp_colours.h"

#include <QRect>
#include <QWidget>

#include <span>
#include <vector>

namespace orvix::console {

// The fifteen lamps with their states, drawn by one widget laid over them:
// what changed in a picture is one repaint of this widget, whatever the
// number of lamps. Each lamp is the largest filled circle that fits its box;
// the boxes' own widgets only mark where they stand, under their names, and
// never paint.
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
    void paintEvent(QPaintEvent* event) override;

private:
    struct Face {
        const QWidget* place;
        ui::LampKind kind;
        QRect box;  // in this widget
        bool lit = false;
        bool shown = false;  // lit, as last asked to be repainted
    };
    std::vector<Face> faces_;
    bool stale_ = false;
};

} // namespace orvix::console
