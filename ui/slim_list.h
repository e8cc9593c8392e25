#pragma once

#include <QComboBox>

namespace orvix::ui {

// A drop-down list with a slim arrow: the window's lists are narrow, and the
// arrow leaves room for "2T SYNC". Drawn through a style of its own rather
// than given one: giving a list a style builds its pop-up at once.
class SlimList final : public QComboBox {
    Q_OBJECT
public:
    explicit SlimList(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace orvix::ui
