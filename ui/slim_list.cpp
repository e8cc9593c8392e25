/*
 * Draws a combo box through one shared proxy of the application style that narrows the drop-down
 * arrow to 14 pixels and insets the text; the list paints with that proxy rather than having it
 * set as its style.
 */
#include "slim_list.h"

#include <QApplication>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOptionComboBox>

namespace orvix::ui {

namespace {

constexpr int kArrowWidth = 14;

// The application's style with a narrow drop-down button and a small left
// margin for the text.
class SlimArrowStyle final : public QProxyStyle {
public:
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                         const QWidget* widget) const override
    {
        if (control == CC_ComboBox && (part == SC_ComboBoxArrow || part == SC_ComboBoxEditField)) {
            const QRect frame = option->rect;
            // The arrow takes the frame's rightmost 14 pixels; the text field is inset 3 on the
            // left and 1 at top and bottom, and stops where the arrow begins.
            const QRect slim = part == SC_ComboBoxArrow
                                   ? QRect(frame.right() - kArrowWidth + 1, frame.top(), kArrowWidth, frame.height())
                                   : frame.adjusted(3, 1, -kArrowWidth, -1);
            // visualRect mirrors the left-to-right rectangle within the frame when the option is
            // right-to-left.
            return visualRect(option->direction, frame, slim);
        }
        return QProxyStyle::subControlRect(control, option, part, widget);
    }
};

// One for the whole program, gone with the application.
QStyle& slimArrowStyle()
{
    // Created once, on the first paint; parenting it to qApp ties its deletion to the application
    // object.
    static SlimArrowStyle* const style = [] {
        auto* slim = new SlimArrowStyle;
        slim->setParent(qApp);
        return slim;
    }();
    return *style;
}

} // namespace

SlimList::SlimList(QWidget* parent) : QComboBox(parent) {}

void SlimList::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Text));
    QStyleOptionComboBox option;
    initStyleOption(&option);
    QStyle& style = slimArrowStyle();
    style.drawComplexControl(QStyle::CC_ComboBox, &option, &painter, this);
    style.drawControl(QStyle::CE_ComboBoxLabel, &option, &painter, this);
}

} // namespace orvix::ui
