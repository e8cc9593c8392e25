#pragma once

#include <QProcess>
#include <QStringList>

#include <csignal>
#include <string>

#ifndef ORVIX_UNIT_SIM
#error "ORVIX_UNIT_SIM must name the orvix-unit-sim executable"
#endif

namespace orvix::testing {

// orvix-unit-sim as a child process: a unit behind a pseudo-terminal whose
// path it prints first. Killed when it goes out of scope.
class UnitSimProcess {
public:
    explicit UnitSimProcess(const QStringList& options)
    {
        process_.start(QStringLiteral(ORVIX_UNIT_SIM), options);
        if (process_.waitForStarted() && process_.waitForReadyRead(5000))
            path_ = QString::fromLocal8Bit(process_.readLine()).trimmed().toStdString();
    }
    ~UnitSimProcess() { kill(); }
    UnitSimProcess(const UnitSimProcess&) = delete;
    UnitSimProcess& operator=(const UnitSimProcess&) = delete;

    // The console's end of the line; empty if the unit did not start.
    const std::string& path() const { return path_; }
    // What the unit has logged since the last call: a line per command handled.
    QByteArray readLog() { return process_.readAllStandardError(); }

    // The unit stops dead: it neither answers nor sends, the line stays up.
    void freeze() { signal(SIGSTOP); }
    // Back from freeze(): it reads what came meanwhile and sends again.
    void resume() { signal(SIGCONT); }
    // The unit and its end of the line vanish at once.
    void kill()
    {
        if (process_.state() == QProcess::NotRunning)
            return;
        signal(SIGKILL);
        process_.waitForFinished(5000);
    }

private:
    void signal(int number) const
    {
        if (process_.state() != QProcess::NotRunning)
            ::kill(static_cast<pid_t>(process_.processId()), number);
    }

    QProcess process_;
    std::string path_;
};

} // namespace orvix::testing
