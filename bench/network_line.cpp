/*
 * Times orvixctl's link to a simulated unit over a local pty and over RFC 2217 through ser2net,
 * and times a fleet write through ser2net. Ser2net writes a config that gives each device its own
 * loopback port, starts ser2net, and kills it when it goes out of scope. timeReads opens a
 * DeviceLink on a port name and times whole read exchanges. It also times a bare reply's arrival
 * after its command frame. fleetWrite starts 16 units behind one ser2net and times a shell
 * pipeline that writes settings to one unit, then to all 16 at once.
 */
#include "network_line.h"

#include "child_process.h"
#include "percentile.h"

#include "link/core_connect_wait.h"
#include "link/core_sleeper.h"
#include "link/device_link.h"
#include "link/port_by_name.h"

#include <QElapsedTimer>
#include <QCoreApplication>
#include <QFile>
#include <QHostAddress>
#include <QProcess>
#include <QTcpServer>
#include <QThread>

#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

namespace orvix::bench {

namespace {

// Read exchanges timed on each port; fleet size; fleet rounds.
constexpr int kReads = 30;
constexpr int kFleet = 16;
constexpr int kFleetRounds = 3;

// Exchanges without anyone to tell.
class QuietFrontEnd final : public link::ExchangeFrontEnd {
public:
    // Hands back default settings and ignores every callback, so exchanges run with no one told of
    // them.
    unit::SettingsRecord currentSettings() const override { return {}; }
    void noResponse(unit::Exchange, link::NoResponseQuestion) override {}
    void settingsReceived(unit::Exchange, const unit::SettingsRecord&) override {}
    void finished(unit::Exchange, link::ExchangeOutcome) override {}
};

// ser2net serving each device on a free loopback port of its own.
class Ser2net {
public:
    Ser2net(const QStringList& devices, const QString& accepter, const QString& configPath)
    {
        QByteArray config;
        for (const QString& device : devices) {
            quint16 port = 0;
            {
                // The system picks a free port for this listener, and the listener closes at the
                // end of the block so ser2net can bind that port.
                QTcpServer probe;
                probe.listen(QHostAddress::LocalHost, 0);
                port = probe.serverPort();
            }
            ports.push_back(port);
            // As the README configures it.
            config += QStringLiteral("connection: &unit%1\n    accepter: %2,127.0.0.1,%1\n"
                                     "    connector: serialdev,%3,115200n81,local\n"
                                     "    options:\n      chardelay: false\n")
                          .arg(port)
                          .arg(accepter, device)
                          .toUtf8();
        }
        QFile file(configPath);
        // The config is rewritten from scratch each time; the pid file sits beside it.
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(config);
        file.close();
        // ser2net's output is thrown away.
        process_.setStandardOutputFile(QProcess::nullDevice());
        process_.setStandardErrorFile(QProcess::nullDevice());
        process_.start(QStringLiteral(ORVIX_SER2NET), {QStringLiteral("-n"), QStringLiteral("-c"), configPath,
                                                       QStringLiteral("-P"), configPath + QStringLiteral(".pid")});
        process_.waitForStarted();
        QThread::msleep(500);  // its accepters are up well within this
    }
    ~Ser2net()
    {
        // Killed, not asked to stop, then reaped before the destructor returns.
        process_.kill();
        process_.waitForFinished();
    }
    std::vector<quint16> ports;

private:
    QProcess process_;
};

// Median milliseconds of a read exchange, and of a reply's arrival after its
// frame, on the port `name`.
struct ReadTimes {
    double exchangeMs = 0;
    double replyMs = 0;
    int failed = 0;
};

ReadTimes timeReads(const std::string& name)
{
    link::CoreConnectWait wait;
    link::PortByName port(wait);
    link::CoreSleeper sleeper;
    QuietFrontEnd frontEnd;
    link::DeviceLink link(port, frontEnd, sleeper);
    ReadTimes times;
    // If opening or connecting fails, all kReads reads count as failed and both times stay 0.
    if (!link.open(name).ok() || link.connect() != link::ExchangeOutcome::Passed) {
        times.failed = kReads;
        return times;
    }
    std::vector<double> exchanges, replies;
    for (int i = 0; i < kReads; ++i) {
        QElapsedTimer clock;
        clock.start();
        // A failed exchange is still timed and kept in the median.
        if (link.readSettings() != link::ExchangeOutcome::Passed)
            ++times.failed;
        exchanges.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);

        // The reply alone: the frame out, the event loop polled until it is in.
        link.discardWaiting(link::DiscardCause::ExchangeFlush);
        link::turnEventLoop(std::chrono::milliseconds(20));  // the flush's purge answered first
        clock.restart();
        link.sendCommand(unit::CommandCode::ReadSettings);
        // Events are polled until a whole reply is waiting or 1 s has passed. A timed-out reply is
        // still recorded, at about 1000 ms.
        while (port.bytesWaiting() < unit::kReplySize && clock.elapsed() < 1000)
            QCoreApplication::processEvents();
        replies.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
        // The reply is thrown away so the next readSettings starts on an empty line.
        link.discardWaiting(link::DiscardCause::ExchangeFlush);
    }
    link.disconnect();
    link.close();
    times.exchangeMs = percentile(exchanges, 50);
    times.replyMs = percentile(replies, 50);
    return times;
}

QStringList simOptions()
{
    // A status rate of 0 keeps status frames off the line, so only replies arrive.
    return {QStringLiteral("--status-rate"), QStringLiteral("0")};
}

} // namespace

double rfc2217Read(ResultsTable& table)
{
    QTemporaryDir dir;
    ReadTimes local, network;
    {
        UnitSim unit(simOptions(), dir.filePath(QStringLiteral("local-unit.log")));
        local = timeReads(unit.portPath().toStdString());
    }
    {
        UnitSim unit(simOptions(), dir.filePath(QStringLiteral("network-unit.log")));
        Ser2net server({unit.portPath()}, QStringLiteral("telnet(rfc2217),tcp"), dir.filePath(QStringLiteral("s.yaml")));
        network = timeReads("rfc2217://127.0.0.1:" + std::to_string(server.ports.front()));
    }
    const std::string reads = std::to_string(kReads);
    table.add("rfc2217 read: read exchange, ms (median of " + reads + "), vs local pty", network.exchangeMs,
              local.exchangeMs, "ratio <= 1.2");
    table.add("rfc2217 read: reply in after its frame, ms (median), vs local pty", network.replyMs, local.replyMs);
    table.add("rfc2217 read: exchanges failed", network.failed, local.failed);
    // The ratio of medians; network 12 ms over local 10 ms gives 1.2. It is 0 when the local time
    // is 0, as when every local read failed.
    return local.exchangeMs > 0 ? network.exchangeMs / local.exchangeMs : 0;
}

double fleetWrite(ResultsTable& table, const QTemporaryDir& scratch)
{
    std::vector<std::unique_ptr<UnitSim>> units;
    QStringList devices;
    for (int i = 0; i < kFleet; ++i) {
        units.push_back(std::make_unique<UnitSim>(simOptions(), scratch.filePath(QStringLiteral("fleet-%1.log").arg(i))));
        devices << units.back()->portPath();
    }
    // One ser2net serves all 16 units, each on its own port.
    Ser2net server(devices, QStringLiteral("telnet(rfc2217),tcp"), scratch.filePath(QStringLiteral("fleet.yaml")));
    QFile settings(scratch.filePath(QStringLiteral("site.json")));
    settings.open(QIODevice::WriteOnly);
    settings.write("{\"phase\": 37, \"ch2_snr\": 60}\n");
    settings.close();

    // The README's command, as a shell runs it.
    const auto run = [&](int count) {
        const QString inventory = scratch.filePath(QStringLiteral("units-%1.txt").arg(count));
        QFile file(inventory);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        for (int i = 0; i < count; ++i)
            file.write(QStringLiteral("rfc2217://127.0.0.1:%1\n").arg(server.ports[static_cast<std::size_t>(i)]).toUtf8());
        file.close();
        const QString out = scratch.filePath(QStringLiteral("out-%1").arg(count));
        // xargs runs up to 16 orvixctl writes at once. Each write's JSON goes to a file named
        // after its port URL with every character other than letters and digits turned into _.
        // Each run adds "exit-code port" to status.txt.
        const QString command =
            QStringLiteral("mkdir -p '%1' && cd '%1' && xargs -P 16 -I PORT sh -c "
                           "'%2 write --port \"$1\" --from %3 --json > \"$(echo \"$1\" | tr -c \"[:alnum:]\\n\" _).json\"; "
                           "echo \"$? $1\"' _ PORT < '%4' > status.txt")
                .arg(out, QStringLiteral(ORVIXCTL), settings.fileName(), inventory);
        QElapsedTimer clock;
        clock.start();
        QProcess shell;
        shell.setStandardErrorFile(QProcess::nullDevice());  // "no setting changed" from the later rounds
        shell.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), command});
        shell.waitForFinished(-1);
        const double ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        QFile status(out + QStringLiteral("/status.txt"));
        status.open(QIODevice::ReadOnly);
        const QByteArray lines = status.readAll();
        // Passes are lines that begin with "0 ". For "0 a\n1 b\n0 c\n", one "\n0 " plus the
        // leading "0 " gives 2.
        return std::pair{ms, static_cast<int>(lines.count("\n0 ") + (lines.startsWith("0 ") ? 1 : 0))};
    };

    std::vector<double> all, one;
    int passedAll = 0;
    for (int round = 0; round < kFleetRounds; ++round) {
        // Each round times one unit, then all 16, so both see the units in the same state.
        one.push_back(run(1).first);
        const auto [ms, passed] = run(kFleet);
        all.push_back(ms);
        // Only the last round's pass count is kept.
        passedAll = passed;
    }
    const std::string rounds = std::to_string(kFleetRounds);
    table.add("fleet write: 16 units in parallel, wall ms (median of " + rounds + "), vs one", percentile(all, 50),
              percentile(one, 50), "ratio <= 2");
    table.add("fleet write: units that passed (exit 0) in the last round", passedAll, kFleet);
    // The median wall time for 16 units over the median for one.
    return percentile(all, 50) / percentile(one, 50);
}

} // namespace orvix::bench
