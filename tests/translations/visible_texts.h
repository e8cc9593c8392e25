/*
 * Gathers every string a user can read from a widget tree, so tests can check translations. Each
 * entry pairs the text with a label naming the widget's object name, the kind of text and its
 * class. visibleTexts takes the window's title, then walks the window and every descendant. For
 * each widget it takes the tooltip, the accessible texts and the action texts, then one caption
 * chosen by the widget's type. Chart views add their chart title, axis titles and series names,
 * and empty strings are dropped throughout.
 */
#pragma once

#include <QAbstractButton>
#include <QAction>
#include <QChart>
#include <QChartView>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QLegendMarker>
#include <QLineEdit>
#include <QAbstractAxis>
#include <QAbstractSeries>
#include <QWidget>

#include <vector>

namespace orvix::testing {

// A text a person reads, and where it is.
struct VisibleText {
    // Label built by add as object name, kind of text, then class name, so a widget with no object
    // name gives a label that starts with a space.
    QString where;
    QString text;
};

// Every caption, title, tooltip, accessible name and context-menu entry of
// `window` and the widgets in it, and the charts' axis titles and legends.
inline std::vector<VisibleText> visibleTexts(QWidget& window)
{
    std::vector<VisibleText> texts;
    const auto add = [&texts](const QObject& object, const char* what, const QString& text) {
        // Empty texts are skipped, so a widget with no tooltip or caption adds nothing and the
        // result holds only texts someone actually sees.
        if (!text.isEmpty())
            texts.push_back({QStringLiteral("%1 %2 %3").arg(object.objectName(), QLatin1String(what),
                                                          QLatin1String(object.metaObject()->className())),
                              text});
    };
    add(window, "title", window.windowTitle());
    QList<QWidget*> widgets = window.findChildren<QWidget*>();
    // findChildren does not return the window itself, so it is put first to have its own tooltip,
    // accessible texts and actions collected too.
    widgets.prepend(&window);
    for (QWidget* widget : widgets) {
        add(*widget, "tooltip", widget->toolTip());
        add(*widget, "accessible name", widget->accessibleName());
        add(*widget, "accessible description", widget->accessibleDescription());
        for (const QAction* action : widget->actions())
            add(*widget, "menu entry", action->text());
        // The else-if chain stops at the first matching type, so each widget gives at most one
        // caption, placeholder or set of chart texts.
        if (auto* group = qobject_cast<QGroupBox*>(widget))
            add(*group, "caption", group->title());
        else if (auto* label = qobject_cast<QLabel*>(widget))
            add(*label, "caption", label->text());
        else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            // A dialog's standard buttons (OK, Cancel) speak Qt's own translations.
            const auto* box = qobject_cast<const QDialogButtonBox*>(button->parent());
            // A button outside any button box, or a custom button placed in one, keeps its
            // caption; only the box's standard buttons are left out.
            if (!box || box->standardButton(button) == QDialogButtonBox::NoButton)
                add(*button, "caption", button->text());
        }
        else if (auto* edit = qobject_cast<QLineEdit*>(widget))
            add(*edit, "placeholder", edit->placeholderText());
        else if (auto* view = qobject_cast<QChartView*>(widget)) {
            add(*view, "chart title", view->chart()->title());
            for (const QAbstractAxis* axis : view->chart()->axes())
                add(*view, "axis title", axis->titleText());
            // Series names are what a chart's legend shows, so collecting them covers the legend
            // entries.
            for (const QAbstractSeries* series : view->chart()->series())
                add(*view, "series", series->name());
        }
    }
    return texts;
}

} // namespace orvix::testing
