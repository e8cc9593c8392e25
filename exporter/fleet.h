#pragma once

#include "unit_state.h"

#include <chrono>
#include <optional>
#include <span>
#include <string_view>

namespace orvix::exporter {

// The units the exporter keeps, as the metrics and the release see them.
class Fleet {
public:
    virtual ~Fleet() = default;

    // Every unit's present state, in the order configured.
    virtual std::span<const UnitState> states() const = 0;
    // Disconnects the unit named and leaves it alone for `minutes`; false
    // when no unit has that name.
    virtual bool release(std::string_view name, std::chrono::minutes minutes) = 0;
    // A released unit is connected again at once; false when no unit has that name.
    virtual bool resume(std::string_view name) = 0;
};

} // namespace orvix::exporter
