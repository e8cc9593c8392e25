/*
 * Builds the settings controls into their groups at fixed twip positions and ties each unit::Field
 * to its control: the first kListCount fields are drop-down lists, the rest scroll bars, each with
 * an echo label showing its value. value() and setValue() go from a field to its control by the
 * field's index, and the record, preset and sync/phase methods all work through them. A list holds
 * a row offset from the field's minimum, a bar holds the value itself.
 */
#include "settings_panel.h"

#include "ui/translated_text.h"

#include "control_help_texts.h"
#include "field_labels.h"
#include "ui/control_help.h"
#include "ui/key_scroll_bar.h"
#include "ui/slim_list.h"
#include "ui/twips_rect.h"

#include <QComboBox>
#include <QLabel>
#include <QScrollBar>

namespace orvix::console {

using unit::Field;

namespace {

// Lengths in twips within the enclosing group.
constexpr int kListLeft = 1680;
constexpr int kListWidth = 1095;
constexpr int kListHeight = 315;
constexpr int kBarHeight = 255;
constexpr int kEchoHeight = 255;
// Two lines, centred on the bar, for "Filtering coefficient:" in its narrow column.
constexpr int kBarLabelHeight = 435;

// Label left, echo left, bar left and bar width; the channel groups use a narrower layout than the
// common group.
constexpr SettingsPanel::Columns kCommonColumns{240, 1200, 1560, 1215};
constexpr SettingsPanel::Columns kChannelColumns{120, 960, 1200, 855};

QString labelOf(Field field)
{
    return ui::translated(fieldLabel(field));
}

void describe(QWidget& control, Field field)
{
    ui::describeControl(control, QString::fromStdString(controlName(field)), QString::fromStdString(fieldHelp(field)));
}

QLabel* addLabel(QWidget* group, const QString& text, const QRect& geometry)
{
    // The label is a child of `group`, which owns and deletes it.
    auto* label = new QLabel(text, group);
    label->setGeometry(geometry);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}

} // namespace

SettingsPanel::SettingsPanel(QWidget* commonGroup, const std::array<QWidget*, unit::kChannelCount>& channelGroups)
{
    // The three lists stand 480 twips apart and fill lists_ in field order.
    addList(commonGroup, Field::AntennaMode, "Combo_tianxian", 240);
    addList(commonGroup, Field::SyncMode, "Combo_zhuji", 720);
    addList(commonGroup, Field::TagBandwidth, "Combo_fre", 1200);

    struct CommonRow {
        Field field;
        const char* name;
        const char* echo;
        int top;
    };
    // The common bar rows continue below the lists, 480 twips apart from 1680.
    for (const CommonRow& row : {CommonRow{Field::Phase, "hs_phase", "l_phase", 1680},
                                 CommonRow{Field::RxDelay, "hs_rxdelay", "l_rxdelay", 2160},
                                 CommonRow{Field::AlarmTime, "hs_alarm_time", "l_alarm_time", 2640}})
        addBar(commonGroup, row.field, QLatin1String(row.name), QLatin1String(row.echo), kCommonColumns, row.top);

    struct ChannelRow {
        unit::ChannelRole role;
        const char* stem;
        int top;
    };
    for (std::size_t ch = 0; ch < unit::kChannelCount; ++ch) {
        // Object names count channels from 1: channel index 0 gives "hs_thres_ch1" and
        // "l_thres_ch1".
        const QString suffix = QStringLiteral("_ch%1").arg(ch + 1);
        for (const ChannelRow& row : {ChannelRow{unit::ChannelRole::Threshold, "thres", 360},
                                      ChannelRow{unit::ChannelRole::Filter, "dft", 840},
                                      ChannelRow{unit::ChannelRole::Snr, "corr", 1320}}) {
            const QString stem = QLatin1String(row.stem) + suffix;
            // addBar stores each bar under the field that channelField gives for the role and
            // channel.
            addBar(channelGroups[ch], unit::channelField(row.role, ch), "hs_" + stem, "l_" + stem, kChannelColumns,
                   row.top);
        }
    }
}

void SettingsPanel::addList(QWidget* group, Field field, const char* name, int top)
{
    // The label spans from the label column to the list's left edge.
    addLabel(group, labelOf(field),
             ui::twipsRect(kCommonColumns.labelLeft, top, kListLeft - kCommonColumns.labelLeft, kListHeight));
    auto* list = new ui::SlimList(group);
    list->setObjectName(QString::fromLatin1(name));
    for (const std::string_view entry : unit::listEntries(field))
        list->addItem(QString::fromLatin1(entry.data(), static_cast<qsizetype>(entry.size())));
    list->setGeometry(ui::twipsRect(kListLeft, top, kListWidth, kListHeight));
    describe(*list, field);
    // List fields are indexed directly, which requires them to be the first kListCount fields.
    lists_[static_cast<std::size_t>(field)] = list;
}

void SettingsPanel::addBar(QWidget* group, Field field, const QString& name, const QString& echoName,
                           const Columns& columns, int top)
{
    const auto [labelLeft, echoLeft, barLeft, barWidth] = columns;
    // The label is taller than the bar and raised by half the difference, (435 - 255) / 2 = 90
    // twips, so its two lines stand centred on the bar.
    QLabel* text = addLabel(group, labelOf(field),
                            ui::twipsRect(labelLeft, top - (kBarLabelHeight - kBarHeight) / 2, echoLeft - labelLeft,
                                      kBarLabelHeight));
    text->setWordWrap(true);

    const unit::FieldRange range = unit::fieldRange(field);
    // The echo starts by showing the field's minimum.
    QLabel* echo = addLabel(group, QString::number(range.min),
                            ui::twipsRect(echoLeft, top, barLeft - echoLeft, kEchoHeight));
    echo->setObjectName(echoName);
    // Measured with the maximum's text; only if that overflows the echo is its letter spacing
    // tightened by one pixel.
    if (echo->fontMetrics().horizontalAdvance(QString::number(range.max)) > echo->width()) {
        // "250" is a pixel or two wider than the channel groups' echo column.
        QFont tight = echo->font();
        tight.setLetterSpacing(QFont::AbsoluteSpacing, -1);
        echo->setFont(tight);
    }

    auto* bar = new ui::KeyScrollBar(group);
    bar->setObjectName(name);
    describe(*bar, field);
    bar->setRange(range.min, range.max);
    bar->setSingleStep(1);
    // A page step is a tenth of the range, but at least 1: a range of 0..250 pages by 25, a range
    // of 0..5 by 1.
    bar->setPageStep(std::max(1, (range.max - range.min) / 10));
    bar->setGeometry(ui::twipsRect(barLeft, top, barWidth, kBarHeight));
    // Echo while the thumb is dragged too, not only when it is let go.
    const auto showValue = [echo](int value) { echo->setText(QString::number(value)); };
    QObject::connect(bar, &QScrollBar::valueChanged, echo, showValue);
    QObject::connect(bar, &QScrollBar::sliderMoved, echo, showValue);
    // Bars are stored after the lists, so the field index minus kListCount is the slot.
    bars_[static_cast<std::size_t>(field) - kListCount] = bar;
}

int SettingsPanel::value(Field field) const
{
    const auto index = static_cast<std::size_t>(field);
    // List fields are counted from their range's start: antenna mode from 1.
    if (index < kListCount)
        return lists_[index]->currentIndex() + unit::fieldRange(field).min;
    return bars_[index - kListCount]->value();
}

void SettingsPanel::setValue(Field field, int value)
{
    const auto index = static_cast<std::size_t>(field);
    // The inverse of value(): the field's minimum selects row 0; a bar's setValue clamps to its
    // range and emits valueChanged, which updates the echo.
    if (index < kListCount)
        lists_[index]->setCurrentIndex(value - unit::fieldRange(field).min);
    else
        bars_[index - kListCount]->setValue(value);
}

unit::SettingsRecord SettingsPanel::currentSettings() const
{
    unit::SettingsRecord record;
    // The record starts default-constructed and takes each listed field from its control.
    for (Field field : unit::kFieldsInRecordOrder)
        unit::setFieldValue(record, field, value(field));
    return record;
}

void SettingsPanel::applySettings(const unit::SettingsRecord& record)
{
    for (Field field : unit::kFieldsInRecordOrder)
        setValue(field, unit::fieldValue(record, field));
}

void SettingsPanel::applyPreset(const unit::ChannelSensitivity& values)
{
    for (std::size_t ch = 0; ch < unit::kChannelCount; ++ch) {
        setValue(unit::channelField(unit::ChannelRole::Threshold, ch), values.threshold);
        setValue(unit::channelField(unit::ChannelRole::Filter, ch), values.filter);
        setValue(unit::channelField(unit::ChannelRole::Snr, ch), values.snr);
    }
}

void SettingsPanel::setSyncModeAndPhase(int syncMode, int phase)
{
    // Both go through setValue, so the list, the phase bar and its echo change as with any other
    // value.
    setValue(Field::SyncMode, syncMode);
    setValue(Field::Phase, phase);
}

void SettingsPanel::selectFirstEntries()
{
    // Row 0 of each list, which value() reads as the field's minimum.
    for (QComboBox* list : lists_)
        list->setCurrentIndex(0);
}

} // namespace orvix::console
