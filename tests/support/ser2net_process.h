#pragma once

#include <QFile>
#include <QHostAddress>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <string>

#ifndef ORVIX_SER2NET
#error "ORVIX_SER2NET must name the ser2net executable"
#endif

namespace orvix::testing {

// How ser2net offers the line.
enum class Accepter { Rfc2217, Raw, PlainTelnet };

// Whether something listens on 127.0.0.1:port, from the kernel's own table:
// trying a connection would take the server's line.
inline bool listeningOnLoopback(quint16 port)
{
    QFile table(QStringLiteral("/proc/net/tcp"));
    if (!table.open(QIODevice::ReadOnly))
        return false;
    const QByteArray local = QByteArray("0100007F:") + QByteArray::number(port, 16).toUpper().rightJustified(4, '0');
    for (const QByteArray& line : table.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() > 3 && fields[1] == local && fields[3] == "0A")
            return true;
    }
    return false;
}

// Debian's ser2net in front of a serial device (a pseudo-terminal with
// orvix-unit-sim behind it): a serial device server on a free port of
// 127.0.0.1, with a configuration made for it. Killed when it goes out of scope.
class Ser2netProcess {
public:
    Ser2netProcess(const std::string& device, Accepter accepter)
    {
        // A free port can be taken by someone else before ser2net binds it: then try another.
        for (int attempt = 0; attempt < 5 && !listening(); ++attempt)
            start(device, accepter);
    }
    ~Ser2netProcess() { stop(); }
    Ser2netProcess(const Ser2netProcess&) = delete;
    Ser2netProcess& operator=(const Ser2netProcess&) = delete;

    bool listening() const { return port_ != 0 && process_.state() == QProcess::Running; }
    quint16 port() const { return port_; }
    // The console's and orvixctl's name for it.
    QString portName(Accepter as) const
    {
        return QStringLiteral("%1://127.0.0.1:%2")
            .arg(as == Accepter::Raw ? QStringLiteral("tcp") : QStringLiteral("rfc2217"))
            .arg(port_);
    }
    QString portName() const { return portName(accepter_); }

    // The server goes away at once, its connections with it.
    void stop()
    {
        if (process_.state() == QProcess::NotRunning)
            return;
        process_.kill();
        process_.waitForFinished(5000);
    }

private:
    void start(const std::string& device, Accepter accepter)
    {
        stop();
        accepter_ = accepter;
        port_ = 0;
        quint16 port = 0;
        {
            QTcpServer probe;
            if (!probe.listen(QHostAddress::LocalHost, 0))
                return;
            port = probe.serverPort();
        }
        const char* stack = accepter == Accepter::Rfc2217 ? "telnet(rfc2217),tcp"
                            : accepter == Accepter::PlainTelnet ? "telnet,tcp"
                                                                 : "tcp";
        const QString config = dir_.filePath(QStringLiteral("ser2net.yaml"));
        QFile file(config);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return;
        file.write(QStringLiteral("connection: &unit\n"
                                  "    accepter: %1,127.0.0.1,%2\n"
                                  "    connector: serialdev,%3,115200n81,local\n"
                                  "    options:\n"
                                  "      chardelay: false\n")
                       .arg(QLatin1String(stack))
                       .arg(port)
                       .arg(QString::fromStdString(device))
                       .toUtf8());
        file.close();
        // It greets every start with a complaint about mDNS, which nobody runs here.
        process_.setStandardOutputFile(QProcess::nullDevice());
        process_.setStandardErrorFile(QProcess::nullDevice());
        process_.start(QStringLiteral(ORVIX_SER2NET), {QStringLiteral("-n"), QStringLiteral("-c"), config,
                                                       QStringLiteral("-P"), dir_.filePath(QStringLiteral("pid"))});
        if (!process_.waitForStarted(5000))
            return;
        if (QTest::qWaitFor([&] { return listeningOnLoopback(port) || process_.state() != QProcess::Running; },
                            10000) &&
            process_.state() == QProcess::Running)
            port_ = port;
    }

    QTemporaryDir dir_;
    QProcess process_;
    Accepter accepter_ = Accepter::Rfc2217;
    quint16 port_ = 0;
};

} // namespace orvix::testing
