#pragma once

#include <QtGlobal>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace orvix::testing {

// A listening TCP socket on 127.0.0.1 and a free port; closed with the object.
class LoopbackListener {
public:
    explicit LoopbackListener(int backlog)
    {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&address), size) != 0 || ::listen(fd_, backlog) != 0 ||
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &size) != 0)
            return;
        port_ = ntohs(address.sin_port);
    }
    ~LoopbackListener()
    {
        for (const int fd : {filler_, fd_}) {
            if (fd >= 0)
                ::close(fd);
        }
    }
    LoopbackListener(const LoopbackListener&) = delete;
    LoopbackListener& operator=(const LoopbackListener&) = delete;

    quint16 port() const { return port_; }

protected:
    // A connection of our own that waits in the queue, never accepted.
    bool queueOne()
    {
        filler_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(port_);
        return filler_ >= 0 && ::connect(filler_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }

private:
    int fd_ = -1;
    int filler_ = -1;
    quint16 port_ = 0;
};

// A server that takes connections and never says a word: the kernel
// completes each one, and nobody ever accepts or reads it.
class SilentServer final : public LoopbackListener {
public:
    SilentServer() : LoopbackListener(8) {}
};

// A server that never answers a connection at all: its queue is full, so the
// kernel drops each new attempt's first packet and the client waits in vain.
class FullServer final : public LoopbackListener {
public:
    FullServer() : LoopbackListener(0)
    {
        if (!queueOne())
            ok_ = false;
    }
    bool ok() const { return ok_ && port() != 0; }

private:
    bool ok_ = true;
};

} // namespace orvix::testing
