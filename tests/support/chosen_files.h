#pragma once

#include "autophase/phase_file_dialogs.h"

#include <QString>

#include <optional>

namespace orvix::testing {

// The technician's choice in the next file dialogs; nothing is a cancel.
class ChosenFiles final : public autophase::PhaseFileDialogs {
public:
    std::optional<QString> savePath;
    std::optional<QString> openPath;

    std::optional<QString> chooseSaveFile(QWidget*) override { return savePath; }
    std::optional<QString> chooseOpenFile(QWidget*) override { return openPath; }
};

} // namespace orvix::testing
