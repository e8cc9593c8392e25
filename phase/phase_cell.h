#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace orvix::phase {

// One value cell of the phase table: a channel's noise at one phase, a data
// error, or nothing measured. A cell loaded from a file may hold a text the
// table would not write (" 012", "n/a", a label one line out of place): it
// keeps that text as it came, so that saving gives the file's cell back.
class PhaseCell {
public:
    PhaseCell() = default;  // not measured

    static PhaseCell measured(std::uint8_t noise)
    {
        PhaseCell cell;
        cell.noise_ = noise;
        return cell;
    }
    static PhaseCell dataError()
    {
        PhaseCell cell;
        cell.dataError_ = true;
        return cell;
    }
    // A loaded text other than the table's own forms; `noise` when it reads as one.
    static PhaseCell keeping(std::string text, std::optional<std::uint8_t> noise)
    {
        PhaseCell cell;
        cell.noise_ = noise;
        cell.keptText_ = std::move(text);
        return cell;
    }

    std::optional<int> noise() const { return noise_; }
    bool isDataError() const { return dataError_; }
    // Empty unless the cell came from a file in a form of its own.
    const std::string& keptText() const { return keptText_; }

    friend bool operator==(const PhaseCell&, const PhaseCell&) = default;

private:
    std::optional<std::uint8_t> noise_;
    bool dataError_ = false;
    std::string keptText_;
};

} // namespace orvix::phase
