#pragma once

#include <QElapsedTimer>
#include <QEventLoop>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>

#include <chrono>
#include <deque>
#include <future>
#include <memory>

namespace orvix::testing {

// A TCP relay on 127.0.0.1 that holds every byte for a fixed time in each
// direction, as a slow network does, in a thread of its own so that it
// relays while the test waits on a child process. A connection and a close
// are passed on as late as a byte.
class DelayingRelay {
public:
    DelayingRelay(quint16 target, std::chrono::milliseconds delay)
    {
        std::promise<quint16> listening;
        std::future<quint16> port = listening.get_future();
        thread_.reset(QThread::create([this, target, delay, &listening] { run(target, delay, listening); }));
        thread_->start();
        port_ = port.get();
    }
    ~DelayingRelay()
    {
        QMetaObject::invokeMethod(loop_, &QEventLoop::quit, Qt::QueuedConnection);
        thread_->wait();
    }
    DelayingRelay(const DelayingRelay&) = delete;
    DelayingRelay& operator=(const DelayingRelay&) = delete;

    quint16 port() const { return port_; }

private:
    // Bytes from one socket to the other, each chunk held until its time.
    struct Direction {
        QTcpSocket* from;
        QTcpSocket* to;
        QTimer timer;
        std::deque<std::pair<qint64, QByteArray>> held;  // due time in ms; an empty chunk is the close
    };

    void run(quint16 target, std::chrono::milliseconds delay, std::promise<quint16>& listening)
    {
        QEventLoop loop;
        QElapsedTimer clock;
        clock.start();
        QTcpServer server;
        std::vector<std::unique_ptr<Direction>> directions;
        const auto pump = [&clock](Direction& d) {
            while (!d.held.empty() && d.held.front().first <= clock.elapsed()) {
                if (d.held.front().second.isEmpty())
                    d.to->disconnectFromHost();
                else
                    d.to->write(d.held.front().second);
                d.held.pop_front();
            }
            if (!d.held.empty())
                d.timer.start(static_cast<int>(d.held.front().first - clock.elapsed()));
        };
        const auto hold = [&clock, delay, pump](Direction& d, QByteArray chunk) {
            d.held.emplace_back(clock.elapsed() + delay.count(), std::move(chunk));
            if (!d.timer.isActive())
                pump(d);
        };
        const auto relay = [&](QTcpSocket* from, QTcpSocket* to) {
            auto direction = std::make_unique<Direction>();
            Direction& d = *direction;
            d.from = from;
            d.to = to;
            d.timer.setSingleShot(true);
            d.timer.setTimerType(Qt::PreciseTimer);
            // The timer is the context: a socket that goes after it calls nothing.
            QObject::connect(&d.timer, &QTimer::timeout, &d.timer, [&d, pump] { pump(d); });
            QObject::connect(from, &QTcpSocket::readyRead, &d.timer, [&d, hold] { hold(d, d.from->readAll()); });
            QObject::connect(from, &QTcpSocket::disconnected, &d.timer, [&d, hold] { hold(d, {}); });
            directions.push_back(std::move(direction));
        };
        QObject::connect(&server, &QTcpServer::newConnection, &server, [&] {
            while (QTcpSocket* client = server.nextPendingConnection()) {
                // The connection itself reaches the server as late as a byte would.
                auto* upstream = new QTcpSocket(&server);
                QTimer::singleShot(delay, upstream, [upstream, target] {
                    upstream->connectToHost(QHostAddress::LocalHost, target);
                });
                relay(client, upstream);
                relay(upstream, client);
            }
        });
        server.listen(QHostAddress::LocalHost, 0);
        loop_ = &loop;
        listening.set_value(server.serverPort());
        loop.exec();
        server.close();
        directions.clear();
    }

    std::unique_ptr<QThread> thread_;
    QEventLoop* loop_ = nullptr;
    quint16 port_ = 0;
};

} // namespace orvix::testing
