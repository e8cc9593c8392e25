#pragma once

#include <QColor>
#include <QWidget>

namespace orvix::console {

// One lamp of "Alarm status": where it stands and whether it is lit.
// LampsView draws it, the largest filled circle that fits its box.
class Lamp final : public QWidget {
    Q_OBJECT
public:
    enum class Kind { Alarm, Status };

    Lamp(Kind kind, QWidget* parent);

    void setLit(bool lit) { lit_ = lit; }
    bool isLit() const { return lit_; }
    QColor colour() const;
    // A lit lamp's colour, which the trend's marks take too.
    static QColor litColour(Kind kind);

private:
    Kind kind_;
    bool lit_ = false;
};

} // namespace orvix::console
