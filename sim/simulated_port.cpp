#include "simulated_port.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace orvix::sim {

SimulatedPort::SimulatedPort(const UnitOptions& options, QObject* parent) : QObject(parent), engine_(options)
{
    clock_.start();  // the unit's time 0
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &SimulatedPort::service);
}

link::OpenResult SimulatedPort::open(const std::string& name)
{
    if (name != kSimulatedPortName)
        return {link::OpenStatus::NoSuchPort, "no simulated unit called " + name};
    // While closed the unit ran on unheard; catch up before listening.
    engine_.advance(now());
    if (engine_.hungUp())
        return {link::OpenStatus::NoSuchPort, "the simulated unit has hung up"};
    open_ = true;
    waiting_.clear();
    schedule();
    return {link::OpenStatus::Opened, {}};
}

void SimulatedPort::discardWaiting()
{
    // A real port's flush also empties the driver's buffer, which holds what
    // the unit sent even if the event loop has not picked it up yet.
    if (open_)
        engine_.advance(now());
    waiting_.clear();
}

void SimulatedPort::close()
{
    open_ = false;
    timer_.stop();
    toUnit_.clear();
    waiting_.clear();
}

std::vector<std::uint8_t> SimulatedPort::readAll()
{
    return std::exchange(waiting_, {});
}

void SimulatedPort::write(std::span<const std::uint8_t> bytes)
{
    if (!open_)
        return;
    toUnit_.insert(toUnit_.end(), bytes.begin(), bytes.end());
    timer_.start(0);
}

void SimulatedPort::service()
{
    const Millis t = now();
    const std::vector<std::uint8_t> sent =
        toUnit_.empty() ? engine_.advance(t) : engine_.feed(std::exchange(toUnit_, {}), t);
    if (engine_.hungUp()) {
        close();
        notify(link::PortEvent::PortLost);
        return;
    }
    if (!sent.empty()) {
        waiting_.insert(waiting_.end(), sent.begin(), sent.end());
        // The same rules as the real port's, so the console cannot tell them apart.
        if (waiting_.size() > link::kInBufferLimit)
            notify(link::PortEvent::ReceiveBufferOverflow);
        else if (threshold_ > 0 && waiting_.size() >= static_cast<std::size_t>(threshold_))
            notify(link::PortEvent::BytesReceived);
    }
    schedule();
}

void SimulatedPort::schedule()
{
    if (!open_)
        return;  // the event handler may have closed the port
    if (!toUnit_.empty()) {
        timer_.start(0);  // ... or written to it
        return;
    }
    const std::optional<Millis> due = engine_.nextDue();
    if (!due) {
        timer_.stop();
        return;
    }
    timer_.start(static_cast<int>(std::max(*due - now(), Millis{0}).count()));
}

void offerSimulatedUnit(link::PortByName& port, const UnitOptions& options)
{
    port.add([](const std::string& name) { return name == kSimulatedPortName; },
             std::make_unique<SimulatedPort>(options));
}

} // namespace orvix::sim
