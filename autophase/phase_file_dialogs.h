#pragma once

#include <QString>

#include <optional>

class QWidget;

namespace orvix::autophase {

// The save and open dialogs; nothing when the user cancels.
class PhaseFileDialogs {
public:
    virtual ~PhaseFileDialogs() = default;
    virtual std::optional<QString> chooseSaveFile(QWidget* parent) = 0;
    virtual std::optional<QString> chooseOpenFile(QWidget* parent) = 0;
};

// The platform's dialogs: one filter, "*.txt", no default extension, and no
// overwrite question (the technician picks files to replace on purpose).
class QtPhaseFileDialogs final : public PhaseFileDialogs {
public:
    std::optional<QString> chooseSaveFile(QWidget* parent) override;
    std::optional<QString> chooseOpenFile(QWidget* parent) override;
};

} // namespace orvix::autophase
