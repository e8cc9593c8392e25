#pragma once

#include <QObject>
#include <QSocketNotifier>

namespace orvix::cli {

// Ctrl-C (SIGINT), SIGTERM and SIGHUP (a terminal or SSH session that
// drops) as an event: the first one is noted and announced through the event
// loop, so that a command can finish its exchange, stop the unit, disconnect
// and close its log before it exits; a second one ends the program at once,
// as usual. One watch at a time.
class InterruptWatch final : public QObject {
    Q_OBJECT
public:
    InterruptWatch();
    ~InterruptWatch() override;
    InterruptWatch(const InterruptWatch&) = delete;
    InterruptWatch& operator=(const InterruptWatch&) = delete;

    bool interrupted() const { return signal_ != 0; }
    // The first signal's number, or 0.
    int signalNumber() const { return signal_; }

signals:
    void interrupt();

private:
    void onSignalled();

    int pipe_[2] = {-1, -1};
    QSocketNotifier* notifier_ = nullptr;
    int signal_ = 0;
};

} // namespace orvix::cli
