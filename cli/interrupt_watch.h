#pragma once

#include <QObject>

#include <memory>
#include <string>

namespace orvix::cli {

// Ctrl-C and its kin as an event: on POSIX SIGINT, SIGTERM and SIGHUP (a
// terminal or SSH session that drops); on Windows Ctrl-C, Ctrl-Break and the
// console window closed (as SIGINT, SIGINT and SIGHUP, so that the exit
// status is the same), log-off and shut-down (as SIGTERM). The first one is
// noted and announced through the event loop, so that a command can finish
// its exchange, stop the unit, disconnect and close its log before it exits;
// a second one ends the program at once, as usual. One watch at a time.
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
    // Its short name, as in "SIGINT" without the "SIG".
    std::string signalName() const;

    // What the system delivers the signal through; its own file says.
    struct SystemPart;

signals:
    void interrupt();

private:
    void take(int number);

    std::unique_ptr<SystemPart> system_;
    int signal_ = 0;
};

} // namespace orvix::cli
