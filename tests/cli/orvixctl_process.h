#pragma once

#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTest>

#include <csignal>
#include <memory>
#include <unistd.h>

#ifndef ORVIXCTL
#error "ORVIXCTL must name the orvixctl executable"
#endif

namespace orvix::testing {

// What one run of orvixctl left behind.
struct OrvixctlRun {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
    QStringList outLines() const { return QString::fromUtf8(out).split(u'\n', Qt::SkipEmptyParts); }
};

// Where orvixctl's stdout goes: a pipe read by the test, a file (such as
// /dev/full), a pipe whose reader has gone (as `| head` leaves it), or
// nowhere (`>&-`).
enum class StandardOutput { Pipe, File, BrokenPipe, Closed };

// orvixctl as a child process: stdin, stdout and stderr are pipes, so it
// sees no terminal, as under a script. ORVIX_PORT is unset unless given.
class OrvixctlProcess {
public:
    explicit OrvixctlProcess(const QStringList& args, const QString& environmentPort = {},
                             StandardOutput output = StandardOutput::Pipe, const QString& outputFile = {})
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("ORVIX_PORT"));
        if (!environmentPort.isEmpty())
            environment.insert(QStringLiteral("ORVIX_PORT"), environmentPort);
        process_.setProcessEnvironment(environment);
        int brokenPipe[2] = {-1, -1};
        switch (output) {
        case StandardOutput::Pipe: break;
        case StandardOutput::File: process_.setStandardOutputFile(outputFile); break;
        case StandardOutput::BrokenPipe:
            if (::pipe(brokenPipe) == 0) {
                ::close(brokenPipe[0]);
                process_.setChildProcessModifier([end = brokenPipe[1]] { ::dup2(end, STDOUT_FILENO); });
            }
            break;
        case StandardOutput::Closed: process_.setChildProcessModifier([] { ::close(STDOUT_FILENO); }); break;
        }
        process_.start(QStringLiteral(ORVIXCTL), args);
        if (brokenPipe[1] >= 0)
            ::close(brokenPipe[1]);
        process_.waitForStarted();
        process_.closeWriteChannel();
    }
    ~OrvixctlProcess()
    {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished();
        }
    }

    bool running() const { return process_.state() != QProcess::NotRunning; }
    // Whether it has its own handler for the signal yet, as /proc tells.
    bool catches(int number) const
    {
        QFile status(QStringLiteral("/proc/%1/status").arg(process_.processId()));
        if (!status.open(QIODevice::ReadOnly))
            return false;
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("SigCgt:"))
                return (line.mid(7).trimmed().toULongLong(nullptr, 16) >> (number - 1)) & 1U;
        }
        return false;
    }
    void signal(int number) { ::kill(static_cast<pid_t>(process_.processId()), number); }
    // Reads what came so far, for waiting on output.
    const QByteArray& outSoFar()
    {
        out_ += process_.readAllStandardOutput();
        return out_;
    }

    OrvixctlRun finish(int timeoutMs = 60000)
    {
        if (running() && !process_.waitForFinished(timeoutMs))
            qWarning("orvixctl did not finish in time");
        OrvixctlRun run;
        run.exitCode = process_.exitStatus() == QProcess::NormalExit ? process_.exitCode() : -1;
        run.out = outSoFar();
        run.err = process_.readAllStandardError();
        return run;
    }

private:
    QProcess process_;
    QByteArray out_;
};

inline OrvixctlRun orvixctl(const QStringList& args, const QString& environmentPort = {})
{
    return OrvixctlProcess(args, environmentPort).finish();
}

// A status frame that lands between the connect exchange's flush and the
// unit's reply fails the exchange's reply test, as it does in the console;
// against a streaming unit a command may need a few tries to connect.
inline bool lostConnectRace(const OrvixctlRun& run)
{
    return run.exitCode == 1 && run.err.contains("reply to the connect exchange failed its test");
}

inline constexpr int kConnectTries = 6;

inline OrvixctlRun orvixctlConnected(const QStringList& args)
{
    OrvixctlRun run;
    for (int attempt = 0; attempt < kConnectTries; ++attempt) {
        run = orvixctl(args);
        if (!lostConnectRace(run))
            break;
    }
    return run;
}

// orvixctl started until it has printed `lines` lines, a lost connect race
// tried again; nothing if it ended otherwise.
inline std::unique_ptr<OrvixctlProcess> startStreaming(const QStringList& args, int lines)
{
    for (int attempt = 0; attempt < kConnectTries; ++attempt) {
        auto process = std::make_unique<OrvixctlProcess>(args);
        const auto printed = [&] { return process->outSoFar().count('\n') >= lines; };
        if (QTest::qWaitFor([&] { return printed() || !process->running(); }, 10000) && printed())
            return process;
        const OrvixctlRun run = process->finish();
        if (!lostConnectRace(run)) {
            qWarning("orvixctl ended with %d: %s", run.exitCode, run.err.constData());
            return nullptr;
        }
    }
    return nullptr;
}

} // namespace orvix::testing
