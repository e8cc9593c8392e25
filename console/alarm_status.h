#pragma once

#include "monitor_reading.h"

#include <QGroupBox>

#include <array>

namespace orvix::console {

class Lamp;
class RepaintBatch;

// "Alarm status": per channel one alarm lamp and four status lamps.
class AlarmStatus final : public QGroupBox {
public:
    explicit AlarmStatus(QWidget* parent);

    // New states are kept at once; repaintLamps() adds the lamps that changed.
    void setLamps(std::size_t channel, const LampState& state);
    void repaintLamps(RepaintBatch& batch);

private:
    void keepBackdrops();
    template <typename Visit>
    void forEachLamp(Visit visit);

    struct ChannelLamps {
        Lamp* alarm = nullptr;
        std::array<Lamp*, 4> status{};
    };
    std::array<ChannelLamps, link::kChannelCount> lamps_{};
};

} // namespace orvix::console
