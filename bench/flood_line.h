#pragma once

#include "sim/pty_pair.h"

#include <atomic>
#include <cstdint>
#include <thread>

namespace orvix::bench {

// A pseudo-terminal fed with status frames back to back, as fast as the
// reader takes them, from the moment it exists until it is destroyed.
class FloodLine {
public:
    FloodLine();
    ~FloodLine();
    FloodLine(const FloodLine&) = delete;
    FloodLine& operator=(const FloodLine&) = delete;

    bool isOpen() const { return pty_.isOpen(); }
    const std::string& path() const { return pty_.slavePath(); }
    std::int64_t bytesWritten() const { return written_; }

private:
    void feed();

    sim::PtyPair pty_;
    std::atomic<bool> stop_{false};
    std::atomic<std::int64_t> written_{0};
    std::thread writer_;
};

} // namespace orvix::bench
