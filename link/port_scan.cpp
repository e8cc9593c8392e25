#include "port_scan.h"

#include "port_names.h"

#include <QThread>

#include <utility>

namespace orvix::link {

PortScan::PortScan(std::vector<std::string> given)
    : worker_(QThread::create([this, given = std::move(given)] { names_ = portNames(given); }))
{
    // Queued to this object's thread: the worker has written names_ before it
    // finishes, and the call is dropped with this object if it goes first.
    connect(worker_.get(), &QThread::finished, this, [this] {
        in_ = true;
        handOver();
    });
    worker_->start();
}

PortScan::~PortScan()
{
    worker_->wait();
}

void PortScan::whenFound(Found found)
{
    found_ = std::move(found);
    handOver();
}

void PortScan::handOver()
{
    if (in_ && found_)
        std::exchange(found_, {})(names_);
}

} // namespace orvix::link
