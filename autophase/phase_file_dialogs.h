#pragma once

#include <QString>

#include <cstdint>
#include <optional>

class QWidget;

namespace orvix::autophase {

// The file types "Save data" offers; the phase data file comes first.
enum class SaveFormat : std::uint8_t { PhaseData, Csv };

struct SaveTarget {
    QString path;
    SaveFormat format = SaveFormat::PhaseData;
};

// The save and open dialogs; nothing when the user cancels.
class PhaseFileDialogs {
public:
    virtual ~PhaseFileDialogs() = default;
    virtual std::optional<SaveTarget> chooseSaveFile(QWidget* parent) = 0;
    virtual std::optional<QString> chooseOpenFile(QWidget* parent) = 0;
    // Where to save the phase plot as a PNG picture.
    virtual std::optional<QString> chooseImageFile(QWidget* parent) = 0;
};

// The dialogs' filter entries: the phase data file's description and pattern
// are both "*.txt".
inline constexpr const char* kPhaseDataFilter = "*.txt";

// The platform's dialogs: no default extension for the phase data file, and
// no overwrite question (the technician picks files to replace on purpose).
class QtPhaseFileDialogs final : public PhaseFileDialogs {
public:
    std::optional<SaveTarget> chooseSaveFile(QWidget* parent) override;
    std::optional<QString> chooseOpenFile(QWidget* parent) override;
    std::optional<QString> chooseImageFile(QWidget* parent) override;
};

} // namespace orvix::autophase
