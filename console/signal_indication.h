#pragma once

#include "monitor_reading.h"

#include <QGroupBox>

namespace orvix::console {

class BarsView;

// "Signal indication": the scale and, per channel, a signal and a noise box.
class SignalIndication final : public QGroupBox {
    Q_OBJECT
public:
    explicit SignalIndication(QWidget* parent);

    // New levels are kept at once and show at the next showChanges().
    void setLevels(const Levels& levels);
    void showChanges();
    // Old data, drawn in grey until the next status frame.
    void setStale(bool stale);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    BarsView* view_ = nullptr;
};

} // namespace orvix::console
