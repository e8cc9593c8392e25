/*
 * Builds the "Alarm status" group: one subgroup per channel, each holding an alarm lamp and four
 * status lamps. Each lamp is only a named, described child widget marking its place; one LampsView
 * draws all of them from a flat array with five entries per channel, the alarm lamp first.
 * setLamps writes states into that view by the same indexing, and showChanges and setStale pass
 * straight on to it.
 */
#include "alarm_status.h"

#include "control_help_texts.h"
#include "lamps_view.h"
#include "ui/control_help.h"
#include "ui/twips_rect.h"

#include <QCoreApplication>

#include <array>

namespace orvix::console {

namespace {

// In twips within this group, and within each channel's subgroup.
constexpr int kSubgroupLefts[] = {240, 2520, 4800};
// Each subgroup's top, width and height, in twips within this group.
constexpr int kSubgroupTop = 240;
constexpr int kSubgroupWidth = 1935;
constexpr int kSubgroupHeight = 735;

// Left edges of the four status lamps, in twips within a subgroup.
constexpr std::array<int, 4> kStatusLampLefts = {470, 810, 1150, 1480};
// The alarm lamp, then the status lamps.
constexpr std::size_t kLampsPerChannel = 1 + kStatusLampLefts.size();

// A lamp's place, under the lamp's name and saying which bit it shows; the view draws it.
const QWidget* addBox(QWidget* group, const QString& name, const QRect& geometry, const std::string& help)
{
    auto* box = new QWidget(group);
    box->setObjectName(name);
    box->setGeometry(geometry);
    const QString text = QString::fromStdString(help);
    ui::describeControl(*box, text, text);
    return box;
}

} // namespace

AlarmStatus::AlarmStatus(QWidget* parent) : QGroupBox(QCoreApplication::translate("orvix", "Alarm status"), parent)
{
    setObjectName(QStringLiteral("Frame7"));
    // Laid out channel by channel: channel 1's alarm lamp is entry 5 and its status lamps are
    // entries 6 to 9.
    std::array<LampsView::Lamp, unit::kChannelCount * kLampsPerChannel> lamps{};
    for (std::size_t ch = 0; ch < unit::kChannelCount; ++ch) {
        auto* group = new QGroupBox(QStringLiteral("CH%1").arg(ch + 1), this);
        // Channel subgroups are named Frame8 upwards, channel 0 as Frame8.
        group->setObjectName(QStringLiteral("Frame%1").arg(8 + ch));
        group->setGeometry(ui::twipsRect(kSubgroupLefts[ch], kSubgroupTop, kSubgroupWidth, kSubgroupHeight));

        // Shape13..15 are the alarm lamps; Shape1..12 the status lamps, four per channel.
        const std::size_t first = ch * kLampsPerChannel;
        // For channel 1 the alarm lamp is Shape14 and its status lamps are Shape5 to Shape8.
        lamps[first] = {addBox(group, QStringLiteral("Shape%1").arg(13 + ch), ui::twipsRect(75, 240, 375, 380),
                               alarmLampHelp(ch)),
                        ui::LampKind::Alarm};
        for (std::size_t i = 0; i < kStatusLampLefts.size(); ++i)
            lamps[first + 1 + i] = {addBox(group, QStringLiteral("Shape%1").arg(1 + 4 * ch + i),
                                           ui::twipsRect(kStatusLampLefts[i], 270, 375, 255), statusLampHelp(ch, i)),
                                    ui::LampKind::Status};
    }
    // The view is made once every box exists, since it takes the filled lamp array.
    view_ = new LampsView(lamps, this);
}

void AlarmStatus::setLamps(std::size_t channel, const LampState& state)
{
    // Same indexing as the constructor; channel must be below unit::kChannelCount.
    const std::size_t first = channel * kLampsPerChannel;
    view_->setLit(first, state.alarm);
    for (std::size_t i = 0; i < state.status.size(); ++i)
        view_->setLit(first + 1 + i, state.status[i]);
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
