#pragma once

#include "link/port.h"
#include "link/sleeper.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace orvix::testing {

using std::chrono::milliseconds;

// A serial port with no device behind it, on a fake clock. A script playing
// the unit sees every frame written and schedules replies at clock times.
class FakePort final : public link::Port {
public:
    struct Sent {
        milliseconds at;
        std::vector<std::uint8_t> bytes;
    };

    // Called for every write, after it is recorded.
    std::function<void(std::span<const std::uint8_t>)> onWrite;

    // What the next open() answers.
    link::OpenResult nextOpen{link::OpenStatus::Opened, {}};

    milliseconds now{0};
    std::vector<Sent> sent;
    std::vector<int> thresholdHistory;
    std::vector<std::string> openedNames;
    int closeCount = 0;

    link::OpenResult open(const std::string& name) override
    {
        openedNames.push_back(name);
        if (nextOpen.ok())
            open_ = true;
        return nextOpen;
    }
    void close() override
    {
        if (open_)
            ++closeCount;
        open_ = false;
        waiting_.clear();
    }
    bool isOpen() const override { return open_; }

    std::size_t bytesWaiting() override { return waiting_.size(); }
    void discardWaiting() override { waiting_.clear(); }
    std::vector<std::uint8_t> readAll() override { return std::exchange(waiting_, {}); }
    void write(std::span<const std::uint8_t> bytes) override
    {
        if (!open_)
            return;
        sent.push_back({now, {bytes.begin(), bytes.end()}});
        if (onWrite)
            onWrite(bytes);
    }
    void setReceiveThreshold(int bytes) override
    {
        threshold_ = bytes;
        thresholdHistory.push_back(bytes);
    }
    int receiveThreshold() const override { return threshold_; }

    // Bytes arriving now; raises BytesReceived as the threshold says.
    void deliver(std::span<const std::uint8_t> bytes)
    {
        if (!open_)
            return;
        waiting_.insert(waiting_.end(), bytes.begin(), bytes.end());
        if (threshold_ > 0 && waiting_.size() >= static_cast<std::size_t>(threshold_))
            notify(link::PortEvent::BytesReceived);
    }
    void deliver(std::initializer_list<std::uint8_t> bytes) { deliver(std::span(bytes.begin(), bytes.size())); }

    // Bytes that arrive `delay` after the current clock time.
    void deliverAfter(milliseconds delay, std::vector<std::uint8_t> bytes)
    {
        after(delay, [this, bytes = std::move(bytes)] { deliver(bytes); });
    }

    // Anything the unit or the line does `delay` after the current clock time,
    // such as loseDevice().
    void after(milliseconds delay, std::function<void()> action)
    {
        scheduled_.emplace(now + delay, std::move(action));
    }

    // Moves the clock, running whatever falls due on the way.
    void advanceTo(milliseconds time)
    {
        while (!scheduled_.empty() && scheduled_.begin()->first <= time) {
            auto due = scheduled_.extract(scheduled_.begin());
            now = due.key();
            due.mapped()();
        }
        now = time;
    }

    // The device vanishes: the port closes and says so once.
    void loseDevice()
    {
        open_ = false;
        waiting_.clear();
        notify(link::PortEvent::PortLost);
    }
    void raise(link::PortEvent event) { notify(event); }

    std::vector<std::vector<std::uint8_t>> sentFrames() const
    {
        std::vector<std::vector<std::uint8_t>> frames;
        for (const Sent& s : sent)
            frames.push_back(s.bytes);
        return frames;
    }

private:
    bool open_ = false;
    int threshold_ = 0;
    std::vector<std::uint8_t> waiting_;
    std::multimap<milliseconds, std::function<void()>> scheduled_;
};

// The exchanges' wait on the fake clock: each sleep moves the port's clock.
// It sleeps every interval whole unless told to look, in steps of
// kReadyLookStep, for what it waits for.
class FakeSleeper final : public link::Sleeper {
public:
    explicit FakeSleeper(FakePort& port) : port_(port) {}
    void sleep(milliseconds interval) override
    {
        sleeps.push_back(interval);
        port_.advanceTo(port_.now + interval);
    }
    void sleepUntil(milliseconds interval, const std::function<bool()>& ready) override
    {
        if (!looks) {
            sleep(interval);
            return;
        }
        sleeps.push_back(interval);
        const milliseconds end = port_.now + interval;
        while (port_.now < end) {
            port_.advanceTo(std::min(port_.now + link::kReadyLookStep, end));
            if (ready())
                return;
        }
    }
    // The intervals asked for, however soon each ended.
    std::vector<milliseconds> sleeps;
    bool looks = false;

private:
    FakePort& port_;
};

} // namespace orvix::testing
