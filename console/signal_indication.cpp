/*
 * Builds the "Signal indication" group: scale labels, three channel groups each holding a signal
 * and a noise box with S and N letters beneath, and a BarsView over all six boxes. Levels, the
 * stale state and the request to show changes pass straight to that view; the group itself paints
 * only the scale's line and ticks in paintEvent. Every position is in twips, turned into pixels
 * through ui::twipsRect and ui::px.
 */
#include "signal_indication.h"

#include "bars_view.h"
#include "ui/console_font.h"
#include "ui/twips_rect.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPainter>

namespace orvix::console {

namespace {

const QColor kSignalColour(0, 0, 255);
const QColor kNoiseColour(255, 0, 0);

// The channel groups stand at window 4200, 5160 and 6120 across, 1200 down;
// this group at window 3600, 960.
constexpr int kChannelGroupLefts[] = {600, 1560, 2520};
// The channel groups start 960 twips apart and are 855 wide, leaving 105 twips between them.
constexpr int kChannelGroupTop = 240;
constexpr int kChannelGroupWidth = 855;
constexpr int kChannelGroupHeight = 2775;

constexpr int kBoxWidth = 255;
constexpr int kBoxHeight = 2175;
constexpr int kSignalBoxLeft = 120;
constexpr int kNoiseBoxLeft = 480;
constexpr int kBoxTop = 240;
constexpr int kLetterTop = 2400;

// The scale, in twips within this group.
constexpr int kScaleX = 480;
// The scale line runs from 360 to 2520; long ticks fall every 480 twips from 600 and short ticks
// halfway between from 360, the long ones reaching 60 twips further left.
constexpr int kScaleTop = 360;
constexpr int kScaleBottom = 2520;
constexpr int kLongTicks[] = {600, 1080, 1560, 2040, 2520};
constexpr int kShortTicks[] = {360, 840, 1320, 1800, 2280};
constexpr int kLongTickLeft = 360;
constexpr int kShortTickLeft = 420;

struct ScaleLabel {
    const char* text;
    int left;
    int top;
};
// Each label's 195-twip height spans one long tick, e.g. "80" from 525 to 720 around the tick at
// 600.
constexpr ScaleLabel kScaleLabels[] = {
    {"80", 120, 525}, {"60", 120, 960}, {"40", 120, 1485}, {"20", 120, 1965}, {"00", 105, 2445},
};
constexpr int kScaleLabelWidth = 240;
constexpr int kScaleLabelHeight = 195;

// A bar box's place, under the box's name; the view draws it.
const QWidget* addBox(QWidget* group, const QString& name, int left)
{
    auto* box = new QWidget(group);
    box->setObjectName(name);
    box->setGeometry(ui::twipsRect(left, kBoxTop, kBoxWidth, kBoxHeight));
    return box;
}

void addLetter(QWidget* group, const char* text, int left)
{
    auto* letter = new QLabel(QString::fromLatin1(text), group);
    letter->setGeometry(ui::twipsRect(left, kLetterTop, 255, 255));
}

} // namespace

SignalIndication::SignalIndication(QWidget* parent) : QGroupBox(QCoreApplication::translate("orvix", "Signal indication"), parent)
{
    setObjectName(QStringLiteral("Frame5"));
    for (const ScaleLabel& mark : kScaleLabels) {
        auto* label = new QLabel(QString::fromLatin1(mark.text), this);
        label->setFont(ui::scaleFont());
        label->setAlignment(Qt::AlignCenter);
        label->setGeometry(ui::twipsRect(mark.left, mark.top, kScaleLabelWidth, kScaleLabelHeight));
    }

    constexpr const char* kGroupNames[] = {"Frame3", "Frame31", "Frame32"};
    // The bars alternate within each channel: index 2 * ch is the signal box and 2 * ch + 1 the
    // noise box, the same indices setLevels uses.
    std::array<BarsView::Bar, 2 * unit::kChannelCount> bars{};
    for (std::size_t ch = 0; ch < unit::kChannelCount; ++ch) {
        auto* group = new QGroupBox(QStringLiteral("CH%1").arg(ch + 1), this);
        group->setObjectName(QString::fromLatin1(kGroupNames[ch]));
        group->setGeometry(
            ui::twipsRect(kChannelGroupLefts[ch], kChannelGroupTop, kChannelGroupWidth, kChannelGroupHeight));

        bars[2 * ch] = {addBox(group, QStringLiteral("ch%1_s").arg(ch + 1), kSignalBoxLeft), kSignalColour};
        bars[2 * ch + 1] = {addBox(group, QStringLiteral("ch%1_n").arg(ch + 1), kNoiseBoxLeft), kNoiseColour};
        addLetter(group, "S", 240);
        addLetter(group, "N", 600);
    }
    // Created last, once all six boxes exist.
    view_ = new BarsView(bars, this);
}

void SignalIndication::setLevels(const Levels& levels)
{
    for (std::size_t ch = 0; ch < unit::kChannelCount; ++ch) {
        view_->setLevel(2 * ch, levels.signal[ch]);
        view_->setLevel(2 * ch + 1, levels.noise[ch]);
    }
}

void SignalIndication::showChanges()
{
    view_->showChanges();
}

void SignalIndication::setStale(bool stale)
{
    view_->setStale(stale);
}

void SignalIndication::paintEvent(QPaintEvent* event)
{
    // The group's frame and title paint first, then the scale over them in the window's text
    // colour.
    QGroupBox::paintEvent(event);
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawLine(ui::px(kScaleX), ui::px(kScaleTop), ui::px(kScaleX), ui::px(kScaleBottom));
    for (int y : kLongTicks)
        painter.drawLine(ui::px(kLongTickLeft), ui::px(y), ui::px(kScaleX), ui::px(y));
    for (int y : kShortTicks)
        painter.drawLine(ui::px(kShortTickLeft), ui::px(y), ui::px(kScaleX), ui::px(y));
}

} // namespace orvix::console
