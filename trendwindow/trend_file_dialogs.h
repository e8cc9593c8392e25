#pragma once

#include <QString>

#include <optional>

class QWidget;

namespace orvix::trendwindow {

// The Trend window's file dialogs; nothing when the user cancels.
class TrendFileDialogs {
public:
    virtual ~TrendFileDialogs() = default;
    virtual std::optional<QString> chooseDataToSave(QWidget* parent) = 0;
    virtual std::optional<QString> chooseDataToOpen(QWidget* parent) = 0;
    virtual std::optional<QString> choosePictureToSave(QWidget* parent) = 0;
};

// The platform's dialogs, with no overwrite question: the technician picks a
// file to replace on purpose.
class QtTrendFileDialogs final : public TrendFileDialogs {
public:
    std::optional<QString> chooseDataToSave(QWidget* parent) override;
    std::optional<QString> chooseDataToOpen(QWidget* parent) override;
    std::optional<QString> choosePictureToSave(QWidget* parent) override;
};

} // namespace orvix::trendwindow
