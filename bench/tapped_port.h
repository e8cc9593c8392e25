#pragma once

#include "link/port.h"

#include <cstdint>
#include <span>
#include <vector>

namespace orvix::bench {

// The console's port with a tap on what it reads: the largest block taken,
// and, while recording, every block with the time it was taken. The console
// cannot tell it from the port it wraps. Recording appends to storage set
// aside beforehand, so that the tap adds as little as it can to the console's
// own CPU time.
class TappedPort final : public link::Port {
public:
    struct Read {
        std::int64_t ns;
        std::size_t offset;  // into bytes()
        std::size_t size;
    };

    explicit TappedPort(link::Port& inner);

    void record(bool on);
    const std::vector<Read>& reads() const { return reads_; }
    std::span<const std::uint8_t> bytesOf(const Read& read) const { return {bytes_.data() + read.offset, read.size}; }
    std::size_t largestRead() const { return largestRead_; }

    link::OpenResult open(const std::string& name) override { return inner_.open(name); }
    void close() override { inner_.close(); }
    bool isOpen() const override { return inner_.isOpen(); }
    std::size_t bytesWaiting() override { return inner_.bytesWaiting(); }
    void discardWaiting() override { inner_.discardWaiting(); }
    std::vector<std::uint8_t> readAll() override;
    void write(std::span<const std::uint8_t> bytes) override { inner_.write(bytes); }
    void setReceiveThreshold(int bytes) override { inner_.setReceiveThreshold(bytes); }
    int receiveThreshold() const override { return inner_.receiveThreshold(); }

private:
    link::Port& inner_;
    bool recording_ = false;
    std::vector<Read> reads_;
    std::vector<std::uint8_t> bytes_;
    std::size_t largestRead_ = 0;
};

} // namespace orvix::bench
