#pragma once

#include <string>

namespace orvix::sim {

// A pseudo-terminal pair in raw mode. The unit talks on the master side; the
// console opens the slave path as its serial port. We hold the slave open
// ourselves so that the master neither hangs up nor fails while no console
// has it open.
class PtyPair {
public:
    // Opens a pair; on failure isOpen() is false and error() says why.
    PtyPair();
    ~PtyPair();
    PtyPair(const PtyPair&) = delete;
    PtyPair& operator=(const PtyPair&) = delete;

    bool isOpen() const { return master_ >= 0; }
    const std::string& error() const { return error_; }

    int master() const { return master_; }  // non-blocking
    const std::string& slavePath() const { return slavePath_; }

    // Closes both ends: the console's end then reports a lost device.
    void hangUp();

private:
    // The step that failed (errno tells why), or nullptr.
    const char* openPair();

    int master_ = -1;
    int slave_ = -1;
    std::string slavePath_;
    std::string error_;
};

} // namespace orvix::sim
