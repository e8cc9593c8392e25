#pragma once

#include <QRect>
#include <QWidget>

#include <span>
#include <vector>

namespace orvix::console {

class Lamp;

// The fifteen lamps, drawn from their states by one widget laid over them:
// what changed in a picture is one repaint of this widget, whatever the
// number of lamps. The lamps beneath never paint.
class LampsView final : public QWidget {
    Q_OBJECT
public:
    // `parent` holds the lamps somewhere below it; they stand where they will stay.
    LampsView(std::span<Lamp* const> lamps, QWidget* parent);

    // Asks for a repaint of the lamps that changed since the last call.
    void showChanges();
    // Old data: the lamps keep their states, ringed in grey.
    void setStale(bool stale);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Face {
        Lamp* lamp;
        QRect box;   // in this widget
        bool shown;  // lit, as last asked to be repainted
    };
    std::vector<Face> faces_;
    bool stale_ = false;
};

} // namespace orvix::console
