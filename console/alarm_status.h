#pragma once

#include "monitor_reading.h"

#include <QGroupBox>

namespace orvix::console {

class LampsView;

// "Alarm status": per channel one alarm lamp and four status lamps.
class AlarmStatus final : public QGroupBox {
    Q_OBJECT
public:
    explicit AlarmStatus(QWidget* parent);

    // New states are kept at once and show at the next showChanges().
    void setLamps(std::size_t channel, const LampState& state);
    void showChanges();
    // Old data, drawn in grey until the next status frame.
    void setStale(bool stale);

private:
    LampsView* view_ = nullptr;
};

} // namespace orvix::console
