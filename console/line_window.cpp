/*
 * Shows the text that trace::lineCountsText makes of a snapshot of the counters. A timer reads
 * them again, and it runs only while the window is shown. "Copy" reads the counters once more and
 * puts that text on the clipboard.
 */
#include "line_window.h"

#include "ui/console_font.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvix::console {

LineWindow::LineWindow(const trace::LineCounters& counters, QWidget* parent)
    : QDialog(parent), counters_(counters), refresh_(this)
{
    setObjectName(QStringLiteral("lineWindow"));
    setWindowTitle(QCoreApplication::translate("orvix", "Line"));
    setFont(ui::consoleFont());  // a window of its own does not take its parent's

    text_ = new QLabel(this);
    text_->setObjectName(QStringLiteral("lineCounts"));
    text_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* copyButton = new QPushButton(QCoreApplication::translate("orvix", "Copy"), this);
    copyButton->setObjectName(QStringLiteral("copyLine"));
    copyButton->setAutoDefault(false);
    connect(copyButton, &QPushButton::clicked, this, &LineWindow::copy);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(copyButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text_);
    layout->addLayout(buttons);

    refresh_.setObjectName(QStringLiteral("lineRefresh"));
    refresh_.setInterval(kRefresh);
    connect(&refresh_, &QTimer::timeout, this, &LineWindow::refresh);
    // Filled at once, so the text is there before the window is first sized and shown.
    refresh();
}

QString LineWindow::text() const
{
    return text_->text();
}

void LineWindow::showEvent(QShowEvent* event)
{
    // Refreshed on showing, so the window does not keep old counts until the first tick.
    refresh();
    refresh_.start();
    QDialog::showEvent(event);
}

void LineWindow::hideEvent(QHideEvent* event)
{
    refresh_.stop();
    QDialog::hideEvent(event);
}

void LineWindow::refresh()
{
    // Without the last newline the label would keep an empty line under the text.
    text_->setText(QString::fromStdString(trace::lineCountsText(counters_.snapshot())).trimmed());
}

void LineWindow::copy()
{
    refresh();
    // Puts back on the clipboard the final newline that was trimmed for the label.
    QGuiApplication::clipboard()->setText(text() + u'\n');
}

} // namespace orvix::console
