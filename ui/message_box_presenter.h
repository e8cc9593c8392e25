#pragma once

#include "message_presenter.h"

#include <QString>

namespace orvix::ui {

// Plain modal message boxes over whichever console window is active.
class MessageBoxPresenter final : public MessagePresenter {
public:
    explicit MessageBoxPresenter(QString title);

    void inform(const std::string& text) override;
    bool confirm(const std::string& text) override;
    bool confirmDestructive(const std::string& text) override;

private:
    QString title_;
};

} // namespace orvix::ui
