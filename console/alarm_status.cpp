#include "alarm_status.h"

#include "control_help_texts.h"
#include "lamp.h"
#include "ui/control_help.h"
#include "lamps_view.h"
#include "ui/twips_rect.h"

#include <vector>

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
    std::vector<Lamp*> all;
    for (std::size_t ch = 0; ch < unit::kChannelCount; ++ch) {
        auto* group = new QGroupBox(QStringLiteral("CH%1").arg(ch + 1), this);
        group->setObjectName(QStringLiteral("Frame%1").arg(8 + ch));
        group->setGeometry(ui::twipsRect(kSubgroupLefts[ch], kSubgroupTop, kSubgroupWidth, kSubgroupHeight));

        // Shape13..15 are the alarm lamps; Shape1..12 the status lamps, four per channel.
        ChannelLamps& lamps = lamps_[ch];
        lamps.alarm = new Lamp(Lamp::Kind::Alarm, group);
        lamps.alarm->setObjectName(QStringLiteral("Shape%1").arg(13 + ch));
        lamps.alarm->setGeometry(ui::twipsRect(75, 240, 375, 380));
        const QString alarmHelp = QString::fromStdString(alarmLampHelp(ch));
        ui::describeControl(*lamps.alarm, alarmHelp, alarmHelp);
        all.push_back(lamps.alarm);
        for (std::size_t i = 0; i < lamps.status.size(); ++i) {
            lamps.status[i] = new Lamp(Lamp::Kind::Status, group);
            lamps.status[i]->setObjectName(QStringLiteral("Shape%1").arg(1 + 4 * ch + i));
            lamps.status[i]->setGeometry(ui::twipsRect(kStatusLampLefts[i], 270, 375, 255));
            const QString statusHelp = QString::fromStdString(statusLampHelp(ch, i));
            ui::describeControl(*lamps.status[i], statusHelp, statusHelp);
            all.push_back(lamps.status[i]);
        }
    }
    view_ = new LampsView(all, this);
}

void AlarmStatus::setLamps(std::size_t channel, const LampState& state)
{
    ChannelLamps& lamps = lamps_[channel];
    lamps.alarm->setLit(state.alarm);
    for (std::size_t i = 0; i < lamps.status.size(); ++i)
        lamps.status[i]->setLit(state.status[i]);
}

void AlarmStatus::showChanges()
{
    view_->showChanges();
}

void AlarmStatus::setStale(bool stale)
{
    view_->setStale(stale);
}

} // namespace orvix::console
