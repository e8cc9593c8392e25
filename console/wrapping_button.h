#pragma once

#include <QPushButton>

namespace orvix::console {

// A button whose caption breaks into lines when one line is too wide:
// "Close connection" on the narrow connect button.
class WrappingButton final : public QPushButton {
    Q_OBJECT
public:
    WrappingButton(const QString& text, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace orvix::console
