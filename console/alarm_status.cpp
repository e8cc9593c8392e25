#include "alarm_status.h"

#include "lamp.h"
#include "twips_rect.h"

namespace orvix::console {

namespace {

// In twips within this group, and within each channel's subgroup.
constexpr int kSubgroupLefts[] = {240, 2520, 4800};
constexpr int kSubgroupTop = 240;
constexpr int kSubgroupWidth = 1935;
constexpr int kSubgroupHeight = 735;

constexpr int kStatusLampLefts[] = {470, 810, 1150, 1480};

} // namespace

AlarmStatus::AlarmStatus(QWidget* parent) : QGroupBox(QStringLiteral("Alarm status"), parent)
{
    setObjectName(QStringLiteral("Frame7"));
    for (std::size_t ch = 0; ch < link::kChannelCount; ++ch) {
        auto* group = new QGroupBox(QStringLiteral("CH%1").arg(ch + 1), this);
        group->setObjectName(QStringLiteral("Frame%1").arg(8 + ch));
        group->setGeometry(twipsRect(kSubgroupLefts[ch], kSubgroupTop, kSubgroupWidth, kSubgroupHeight));

        // Shape13..15 are the alarm lamps; Shape1..12 the status lamps, four per channel.
        ChannelLamps& lamps = lamps_[ch];
        lamps.alarm = new Lamp(Lamp::Kind::Alarm, group);
        lamps.alarm->setObjectName(QStringLiteral("Shape%1").arg(13 + ch));
        lamps.alarm->setGeometry(twipsRect(75, 240, 375, 380));
        for (std::size_t i = 0; i < lamps.status.size(); ++i) {
            lamps.status[i] = new Lamp(Lamp::Kind::Status, group);
            lamps.status[i]->setObjectName(QStringLiteral("Shape%1").arg(1 + 4 * ch + i));
            lamps.status[i]->setGeometry(twipsRect(kStatusLampLefts[i], 270, 375, 255));
        }
    }
}

void AlarmStatus::setLamps(std::size_t channel, const LampState& state)
{
    ChannelLamps& lamps = lamps_[channel];
    lamps.alarm->setLit(state.alarm);
    for (std::size_t i = 0; i < lamps.status.size(); ++i)
        lamps.status[i]->setLit(state.status[i]);
}

template <typename Visit>
void AlarmStatus::forEachLamp(Visit visit)
{
    for (ChannelLamps& lamps : lamps_) {
        visit(*lamps.alarm);
        for (Lamp* lamp : lamps.status)
            visit(*lamp);
    }
}

void AlarmStatus::repaintLamps(RepaintBatch& batch)
{
    bool backdropWanted = false;
    forEachLamp([&backdropWanted](Lamp& lamp) { backdropWanted = backdropWanted || lamp.wantsBackdrop(); });
    if (backdropWanted)
        keepBackdrops();
    forEachLamp([&batch](Lamp& lamp) { lamp.repaintLamp(batch); });
}

void AlarmStatus::keepBackdrops()
{
    // One drawing of the window under this group, lamps left out, cut into
    // every lamp's piece: drawing the tinted boxes is what costs.
    forEachLamp([](Lamp& lamp) { lamp.leaveOutOfDrawing(true); });
    const QPixmap beneath = window()->grab(QRect(mapTo(window(), QPoint(0, 0)), size()));
    forEachLamp([](Lamp& lamp) { lamp.leaveOutOfDrawing(false); });

    const qreal ratio = beneath.devicePixelRatio();
    forEachLamp([&](Lamp& lamp) {
        const QRect box(lamp.mapTo(this, QPoint(0, 0)), lamp.size());
        QPixmap piece = beneath.copy(QRect(box.topLeft() * ratio, box.size() * ratio));
        piece.setDevicePixelRatio(ratio);
        lamp.takeBackdrop(piece);
    });
}

} // namespace orvix::console
