#pragma once

#include "monitor_reading.h"

#include <QGroupBox>
#include <QTimer>

#include <array>

namespace orvix::console {

class LevelBar;

// "Signal indication": the scale and, per channel, a signal and a noise box.
class SignalIndication final : public QGroupBox {
public:
    explicit SignalIndication(QWidget* parent);

    void showLevels(const Levels& levels);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void repaintBars();

    std::array<LevelBar*, link::kChannelCount> signal_{};
    std::array<LevelBar*, link::kChannelCount> noise_{};
    QTimer pace_;
    bool barsBehind_ = false;  // levels have changed since the bars were last repainted
};

} // namespace orvix::console
