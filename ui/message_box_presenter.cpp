/*
 * Shows messages as modal QMessageBox dialogs with the stored title and translated text, parented
 * to the active window; the three calls differ only in their buttons and default button.
 */
#include "message_box_presenter.h"

#include "translated_text.h"

#include <QApplication>
#include <QMessageBox>

namespace orvix::ui {

namespace {

QMessageBox::StandardButton ask(const QString& title, const std::string& text, QMessageBox::StandardButtons buttons,
                                QMessageBox::StandardButton defaultButton = QMessageBox::NoButton)
{
    QMessageBox box(QMessageBox::NoIcon, title, translated(text), buttons, QApplication::activeWindow());
    // NoButton leaves the default to QMessageBox, so inform and confirm keep its own choice.
    if (defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(defaultButton);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

} // namespace

MessageBoxPresenter::MessageBoxPresenter(QString title) : title_(std::move(title))
{
}

void MessageBoxPresenter::inform(const std::string& text)
{
    ask(title_, text, QMessageBox::Ok);
}

bool MessageBoxPresenter::confirm(const std::string& text)
{
    // Any result other than Ok, Cancel included, counts as a refusal.
    return ask(title_, text, QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok;
}

bool MessageBoxPresenter::confirmDestructive(const std::string& text)
{
    return ask(title_, text, QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel) == QMessageBox::Ok;
}

} // namespace orvix::ui
