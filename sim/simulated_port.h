#pragma once

#include "unit_engine.h"
#include "unit_options.h"

#include "link/port.h"
#include "link/port_by_name.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <string>
#include <vector>

namespace orvix::sim {

// The port list's entry for the in-process unit.
inline constexpr const char* kSimulatedPortName = "Simulated unit";

// A serial port with a simulated unit on the other end, in the same process.
// Like a real port, it only moves bytes while the event loop runs: what the
// console writes reaches the unit, and the unit's answer becomes waiting, in
// timer events, so the exchanges' event-loop sleeper is what lets replies in.
class SimulatedPort final : public QObject, public link::Port {
    Q_OBJECT
public:
    explicit SimulatedPort(const UnitOptions& options = {}, QObject* parent = nullptr);

    // Opens only kSimulatedPortName, and nothing once the unit has hung up.
    link::OpenResult open(const std::string& name) override;
    void close() override;
    bool isOpen() const override { return open_; }

    std::size_t bytesWaiting() override { return waiting_.size(); }
    void discardWaiting() override;
    std::vector<std::uint8_t> readAll() override;
    void write(std::span<const std::uint8_t> bytes) override;

    void setReceiveThreshold(int bytes) override { threshold_ = bytes < 0 ? 0 : bytes; }
    int receiveThreshold() const override { return threshold_; }

    const UnitEngine& unit() const { return engine_; }

private:
    Millis now() const { return Millis{clock_.elapsed()}; }
    // Lets the unit's time run to now: hands it the written bytes and takes
    // what it sent; then waits for its next due time.
    void service();
    void schedule();

    QElapsedTimer clock_;
    UnitEngine engine_;
    QTimer timer_;
    bool open_ = false;
    int threshold_ = 0;
    std::vector<std::uint8_t> toUnit_;
    std::vector<std::uint8_t> waiting_;
};

// Offers the simulated unit among the programs' ports, under kSimulatedPortName.
void offerSimulatedUnit(link::PortByName& port, const UnitOptions& options = {});

} // namespace orvix::sim
