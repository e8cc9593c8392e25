#pragma once

#include <QPushButton>

namespace orvix::ui {

// A button whose caption breaks into lines when one line is too wide:
// "Close connection" on the narrow connect button. Two full line heights of
// the console's font are taller than that button, so broken lines stand as
// close as their letters allow, all inside the button's border.
class WrappingButton final : public QPushButton {
    Q_OBJECT
public:
    WrappingButton(const QString& text, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace orvix::ui
