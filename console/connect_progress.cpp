/*
 * wait() turns a local event loop, first for kQuietWait with user input held back and a wait
 * cursor shown. If settled() has not come by then, a modal progress box with Cancel appears and
 * the loop turns again until settled() or Cancel quits it. settled() sets the flag and quits
 * whichever loop is running; wait() returns false only on Cancel.
 */
#include "connect_progress.h"

#include "ui/console_font.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEventLoop>
#include <QProgressDialog>
#include <QTimer>

namespace orvix::console {

bool ConnectProgress::wait(const std::string& portName)
{
    settled_ = false;
    QEventLoop loop;
    loop_ = &loop;

    QTimer quiet;
    quiet.setSingleShot(true);
    QObject::connect(&quiet, &QTimer::timeout, &loop, &QEventLoop::quit);
    quiet.start(kQuietWait);
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    // The quiet timer or an early settled() quits this loop.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    QGuiApplication::restoreOverrideCursor();

    bool cancelled = false;
    if (!settled_) {
        QWidget* over = QApplication::activeWindow();
        QProgressDialog box(QCoreApplication::translate("orvix", "Connecting to %1 ...").arg(QString::fromStdString(portName)),
                            QCoreApplication::translate("orvix", "Cancel"), 0, 0, over);
        box.setObjectName(QStringLiteral("connectProgress"));
        if (over)
            box.setWindowTitle(over->windowTitle());  // as the console's messages have it
        box.setFont(ui::consoleFont());
        box.setWindowModality(Qt::ApplicationModal);
        box.setMinimumDuration(0);
        QObject::connect(&box, &QProgressDialog::canceled, &loop, [&] {
            cancelled = true;
            loop.quit();
        });
        box.show();
        loop.exec();
    }
    // Cleared before the loop goes out of scope, so a late settled() does not quit a destroyed
    // loop.
    loop_ = nullptr;
    return !cancelled;
}

void ConnectProgress::settled()
{
    settled_ = true;
    if (loop_)
        loop_->quit();
}

} // namespace orvix::console
