#pragma once

#include <QObject>
#include <QSocketNotifier>

namespace orvix::cli {

// Ctrl-C (SIGINT) and SIGTERM as an event: the first one is noted and
// announced through the event loop, so that a command can stop the unit and
// disconnect before it exits; a second one ends the program at once, as
// usual. One watch at a time.
class InterruptWatch final : public QObject {
    Q_OBJECT
public:
    InterruptWatch();
    ~InterruptWatch() override;
    InterruptWatch(const InterruptWatch&) = delete;
    InterruptWatch& operator=(const InterruptWatch&) = delete;

    bool interrupted() const { return interrupted_; }

signals:
    void interrupt();

private:
    void onSignalled();

    int pipe_[2] = {-1, -1};
    QSocketNotifier* notifier_ = nullptr;
    bool interrupted_ = false;
};

} // namespace orvix::cli
