#include "phase_table.h"

#include <cassert>

namespace orvix::phase {

namespace {

constexpr const char* kDataError = "data error";
constexpr int kSecondHalfFirstRow = kFirstValueRow + kPhasesPerHalf;

} // namespace

std::string paddedNumber(int value)
{
    return " " + std::to_string(value);
}

PhaseTable::PhaseTable(const PhaseTable& other)
    : cells_(other.cells_), colours_(other.colours_), topRow_(other.topRow_)
{
}

void PhaseTable::initialise()
{
    cells_[0] = {"Phase", "CH1 noise", "CH2 noise", "CH3 noise"};
    for (int phase = 0; phase < kPhasesPerHalf; ++phase) {
        const int row = kFirstValueRow + phase;
        cell(row, 0) = std::string(unit::kSyncModeNames[0]) + paddedNumber(phase);
        colours_[static_cast<std::size_t>(row)] = LabelColour::Cyan;
    }
    for (int phase = 0; phase < kPhasesPerHalf; ++phase) {
        const int row = kSecondHalfFirstRow + phase;
        cell(row, 0) = std::string(unit::kSyncModeNames[1]) + paddedNumber(phase);
        colours_[static_cast<std::size_t>(row)] = LabelColour::Yellow;
    }
    if (observer_)
        observer_->tableReset();
}

void PhaseTable::clear()
{
    for (auto& row : cells_)
        row.fill({});
    colours_.fill(LabelColour::System);
    initialise();
}

ScanNotice PhaseTable::applyScanPoint(unit::Block block)
{
    const auto point = unit::decodeScanPoint(block);
    if (!point || point->phase >= kPhasesPerHalf)
        return ScanNotice::Running;

    const int phase = point->phase;
    if (!point->valid) {
        // The unit flags an error without saying which half; the row comes
        // from the 2T SYNC half whatever the sync byte holds.
        fillValueRow(kFirstValueRow + phase, {kDataError, kDataError, kDataError});
        return ScanNotice::Running;
    }

    const bool secondHalf = point->syncSection != 0;
    fillValueRow((secondHalf ? kSecondHalfFirstRow : kFirstValueRow) + phase,
                 {paddedNumber(point->noise[0]), paddedNumber(point->noise[1]), paddedNumber(point->noise[2])});
    return secondHalf && phase == kPhasesPerHalf - 1 ? ScanNotice::Complete : ScanNotice::Running;
}

void PhaseTable::fillValueRow(int row, const std::array<std::string, 3>& values)
{
    setTopRow(row);
    for (int column = 1; column < kTableColumns; ++column)
        cell(row, column) = values[static_cast<std::size_t>(column - 1)];
    if (observer_)
        observer_->rowChanged(row);
}

const std::string& PhaseTable::text(int row, int column) const
{
    assert(row >= 0 && row < kTableRows && column >= 0 && column < kTableColumns);
    return cells_[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
}

std::string& PhaseTable::cell(int row, int column)
{
    assert(row >= 0 && row < kTableRows && column >= 0 && column < kTableColumns);
    return cells_[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
}

void PhaseTable::setText(int row, int column, std::string text)
{
    cell(row, column) = std::move(text);
    if (observer_)
        observer_->rowChanged(row);
}

LabelColour PhaseTable::labelColour(int row) const
{
    assert(row >= 0 && row < kTableRows);
    return colours_[static_cast<std::size_t>(row)];
}

void PhaseTable::setTopRow(int row)
{
    assert(row >= kFirstValueRow && row < kTableRows);
    topRow_ = row;
    if (observer_)
        observer_->topRowChanged(row);
}

} // namespace orvix::phase
