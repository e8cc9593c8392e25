#pragma once

#include "monitor_reading.h"

#include <QGroupBox>

#include <array>

namespace orvix::console {

class BarInsides;
class LevelBar;
class RepaintBatch;

// "Signal indication": the scale and, per channel, a signal and a noise box.
class SignalIndication final : public QGroupBox {
public:
    explicit SignalIndication(QWidget* parent);

    // New levels are kept at once; repaintBars() adds the bars that moved.
    void setLevels(const Levels& levels);
    void repaintBars(RepaintBatch& batch);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::array<LevelBar*, link::kChannelCount> signal_{};
    std::array<LevelBar*, link::kChannelCount> noise_{};
    BarInsides* insides_ = nullptr;
};

} // namespace orvix::console
