#pragma once

#include <QObject>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QThread;

namespace orvix::link {

// portNames() on a worker thread. Listing the system's ports scans its
// devices and can take a good part of start-up, so the window is built and
// shown meanwhile. The names are handed over on the thread that started the
// scan, from its event loop. Destroying the scan waits for the worker.
class PortScan final : public QObject {
    Q_OBJECT
public:
    using Found = std::function<void(const std::vector<std::string>& names)>;

    explicit PortScan(std::vector<std::string> given);
    ~PortScan() override;

    // `found` gets the names once they are in: at once if they already are.
    void whenFound(Found found);

private:
    void handOver();

    std::vector<std::string> names_;
    bool in_ = false;
    Found found_;
    std::unique_ptr<QThread> worker_;
};

} // namespace orvix::link
