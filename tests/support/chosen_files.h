/*
 * A test double for the file dialogs: each chooser returns whatever path the test stored in the
 * matching public field, and an empty optional acts as the technician cancelling.
 */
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
    autophase::SaveFormat saveFormat = autophase::SaveFormat::PhaseData;
    std::optional<QString> imagePath;

    std::optional<autophase::SaveTarget> chooseSaveFile(QWidget*) override
    {
        // With no save path the dialog counts as cancelled; otherwise the path is paired with
        // `saveFormat`, which is `PhaseData` unless a test changes it.
        if (!savePath)
            return std::nullopt;
        return autophase::SaveTarget{*savePath, saveFormat};
    }
    std::optional<QString> chooseOpenFile(QWidget*) override { return openPath; }
    std::optional<QString> chooseImageFile(QWidget*) override { return imagePath; }
};

} // namespace orvix::testing
