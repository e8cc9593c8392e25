#pragma once

#include <QScrollBar>

namespace orvix::ui {

// A horizontal setting's scroll bar that the keyboard reaches: a tab stop
// with a focus frame drawn round it, which the styles leave out on bars.
// Keys move it as they move a Windows scroll bar: Right and Down a step
// toward the maximum, Page Down a page, End to it; Left, Up, Page Up and
// Home the other way (mirrored in a right-to-left layout). A QScrollBar's
// own keys run Left and Right backwards.
class KeyScrollBar final : public QScrollBar {
    Q_OBJECT
public:
    explicit KeyScrollBar(QWidget* parent);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

} // namespace orvix::ui
