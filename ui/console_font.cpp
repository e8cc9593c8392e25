#include "console_font.h"

#include <QStringList>

namespace orvix::ui {

namespace {

const QString kFamily = QStringLiteral("Times New Roman");

QFont timesAt(qreal points)
{
    // Metric-compatible with Times New Roman, so the twip layout still fits;
    // Chinese captions take their glyphs from WenQuanYi Micro Hei, which the
    // package depends on, rather than from whatever CJK font the system has.
    QFont::insertSubstitutions(kFamily, QStringList{QStringLiteral("Liberation Serif"), QStringLiteral("WenQuanYi Micro Hei")});
    QFont font(kFamily);
    font.setPointSizeF(points);
    return font;
}

} // namespace

QFont consoleFont()
{
    return timesAt(9);
}

QFont scaleFont()
{
    return timesAt(6.75);
}

} // namespace orvix::ui
