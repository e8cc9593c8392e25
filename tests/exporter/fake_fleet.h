#pragma once

#include "exporter/fleet.h"

#include <string>
#include <vector>

namespace orvix::testing {

// Units as the metrics server sees them, with the releases and resumes it
// was asked for, one line each: "release NAME MINUTES" or "resume NAME".
class FakeFleet final : public exporter::Fleet {
public:
    std::span<const exporter::UnitState> states() const override { return units; }
    bool release(std::string_view name, std::chrono::minutes minutes) override
    {
        if (!has(name))
            return false;
        asked.push_back("release " + std::string(name) + " " + std::to_string(minutes.count()));
        return true;
    }
    bool resume(std::string_view name) override
    {
        if (!has(name))
            return false;
        asked.push_back("resume " + std::string(name));
        return true;
    }

    std::vector<exporter::UnitState> units;
    std::vector<std::string> asked;

private:
    bool has(std::string_view name) const
    {
        for (const exporter::UnitState& unit : units) {
            if (unit.entry().name == name)
                return true;
        }
        return false;
    }
};

} // namespace orvix::testing
