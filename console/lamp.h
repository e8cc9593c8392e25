#pragma once

#include <QColor>
#include <QWidget>

namespace orvix::console {

// A filled circle, the largest that fits the lamp's box, lit or dark.
class Lamp final : public QWidget {
public:
    enum class Kind { Alarm, Status };

    Lamp(Kind kind, QWidget* parent);

    void setLit(bool lit);
    QColor colour() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Kind kind_;
    bool lit_ = false;
};

} // namespace orvix::console
