#pragma once

#include "ui/phase_setter.h"
#include "unit/settings_record.h"

#include <array>

class QComboBox;
class QString;
class QScrollBar;
class QWidget;

namespace orvix::console {

// The lists and scroll bars that hold the unit's settings. They are the only
// copy of the settings record in the console: exchanges read it from here and
// apply what the unit sends back here.
class SettingsPanel final : public ui::PhaseSetter {
public:
    // Builds the controls into "Common settings" and the three channel groups.
    SettingsPanel(QWidget* commonGroup, const std::array<QWidget*, unit::kChannelCount>& channelGroups);

    unit::SettingsRecord currentSettings() const;
    // Field by field in record order; the echo labels follow.
    void applySettings(const unit::SettingsRecord& record);
    // Threshold, filtering coefficient and SNR of CH1, then CH2, then CH3.
    void applyPreset(const unit::ChannelSensitivity& values);
    void selectFirstEntries();
    void setSyncModeAndPhase(int syncMode, int phase) override;

    // Where a row's text label, echo label and bar stand, in twips within its group.
    struct Columns {
        int labelLeft;
        int echoLeft;
        int barLeft;
        int barWidth;
    };

private:
    static constexpr std::size_t kListCount = 3;  // the record's first three fields

    int value(unit::Field field) const;
    void setValue(unit::Field field, int value);
    void addList(QWidget* group, unit::Field field, const char* name, int top);
    void addBar(QWidget* group, unit::Field field, const QString& name, const QString& echoName,
                const Columns& columns, int top);

    std::array<QComboBox*, kListCount> lists_{};
    std::array<QScrollBar*, unit::kFieldCount - kListCount> bars_{};
};

} // namespace orvix::console
