#include "list_style.h"

#include <QApplication>
#include <QComboBox>
#include <QProxyStyle>
#include <QStyleOptionComplex>

namespace orvix::console {

namespace {

constexpr int kArrowWidth = 14;

// The application's style with a narrow drop-down button and a small left
// margin for the text. A style rather than a style sheet: a sheet on each
// list costs its parsing and a style of its own per list.
class SlimArrowStyle final : public QProxyStyle {
public:
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                         const QWidget* widget) const override
    {
        if (control == CC_ComboBox && (part == SC_ComboBoxArrow || part == SC_ComboBoxEditField)) {
            const QRect frame = option->rect;
            const QRect slim = part == SC_ComboBoxArrow
                                   ? QRect(frame.right() - kArrowWidth + 1, frame.top(), kArrowWidth, frame.height())
                                   : frame.adjusted(3, 1, -kArrowWidth, -1);
            return visualRect(option->direction, frame, slim);
        }
        return QProxyStyle::subControlRect(control, option, part, widget);
    }
};

} // namespace

void useSlimArrow(QComboBox* list)
{
    // One for the whole program, gone with the application.
    static SlimArrowStyle* const style = [] {
        auto* slim = new SlimArrowStyle;
        slim->setParent(qApp);
        return slim;
    }();
    list->setStyle(style);
}

} // namespace orvix::console
