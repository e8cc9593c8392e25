/*
 * Holds the headings, labels, value cells and label colours in fixed arrays, and tells each
 * observer which rows changed after every edit. Labels and value rows are stored from row 1, so
 * accessors subtract kFirstValueRow, and value columns from column 1; colours are indexed by the
 * table row itself. Scan points arrive through applyScanPoint, which fills a whole row and moves
 * the top row to it before observers hear of the change.
 */
#include "phase_table.h"

#include "phase_table_text.h"

#include <algorithm>
#include <cassert>

namespace orvix::phase {

namespace {

constexpr bool isValueRow(int row)
{
    return row >= kFirstValueRow && row < kTableRows;
}

constexpr bool isValueColumn(int column)
{
    return column >= 1 && column < kTableColumns;
}

} // namespace

PhaseTable::PhaseTable(const PhaseTable& other)
    : headings_(other.headings_), labels_(other.labels_), values_(other.values_), colours_(other.colours_),
      topRow_(other.topRow_)
{
}

void PhaseTable::initialise()
{
    // Only row 0 and the labels are written here; value cells keep their contents, which is why
    // clear empties them first.
    std::ranges::copy(kHeadings, headings_.begin());
    const std::array<LabelColour, kSyncModes> colours = {LabelColour::Cyan, LabelColour::Yellow};
    for (int mode = 0; mode < kSyncModes; ++mode) {
        for (int phase = 0; phase < kPhasesPerHalf; ++phase) {
            const int row = phaseRow(mode, phase);
            // A label is the mode's name followed by the padded phase, so phase 7 ends in " 7".
            labels_[static_cast<std::size_t>(row - kFirstValueRow)] =
                std::string(unit::kSyncModeNames[static_cast<std::size_t>(mode)]) + paddedNumber(phase);
            // Row 0 is never set here, so it keeps its colour: System after clear, or from the
            // zero-initialised array.
            colours_[static_cast<std::size_t>(row)] = colours[static_cast<std::size_t>(mode)];
        }
    }
    // One notice covers all 401 rows, the heading row included.
    rowsChanged(0, kTableRows - 1);
}

void PhaseTable::clear()
{
    headings_.fill({});
    labels_.fill({});
    for (auto& row : values_)
        row.fill({});
    colours_.fill(LabelColour::System);
    initialise();
}

ScanNotice PhaseTable::applyScanPoint(const unit::ScanPoint& point)
{
    if (point.phase >= kPhasesPerHalf)
        return ScanNotice::Running;

    const int phase = point.phase;
    if (!point.valid) {
        // The unit flags an error without saying which half; the row comes
        // from the 2T SYNC half whatever the sync byte holds.
        fillValueRow(phaseRow(0, phase), PhaseCell::dataError());
        return ScanNotice::Running;
    }

    const bool secondHalf = point.syncSection != 0;
    fillValueRow(phaseRow(secondHalf ? 1 : 0, phase), point.noise);
    // Only the last phase of the 1T SYNC half ends the scan; phase 199 of the 2T SYNC half still
    // reports Running.
    return secondHalf && phase == kPhasesPerHalf - 1 ? ScanNotice::Complete : ScanNotice::Running;
}

void PhaseTable::fillValueRow(int row, const PhaseCell& cell)
{
    // The top row moves before the cells change, so observers get topRowChanged ahead of
    // rowsChanged for the same row.
    setTopRow(row);
    values_[static_cast<std::size_t>(row - kFirstValueRow)].fill(cell);
    rowsChanged(row, row);
}

void PhaseTable::fillValueRow(int row, const std::array<std::uint8_t, kValueColumns>& noise)
{
    setTopRow(row);
    auto& cells = values_[static_cast<std::size_t>(row - kFirstValueRow)];
    // The three noise bytes become measured cells of CH1..CH3, in order.
    std::ranges::transform(noise, cells.begin(), PhaseCell::measured);
    rowsChanged(row, row);
}

const std::string& PhaseTable::heading(int column) const
{
    assert(column >= 0 && column < kTableColumns);
    return headings_[static_cast<std::size_t>(column)];
}

void PhaseTable::setHeading(int column, std::string text)
{
    assert(column >= 0 && column < kTableColumns);
    headings_[static_cast<std::size_t>(column)] = std::move(text);
    // A heading change is reported as row 0 only.
    rowsChanged(0, 0);
}

const std::string& PhaseTable::label(int row) const
{
    assert(isValueRow(row));
    return labels_[static_cast<std::size_t>(row - kFirstValueRow)];
}

void PhaseTable::setLabel(int row, std::string text)
{
    assert(isValueRow(row));
    labels_[static_cast<std::size_t>(row - kFirstValueRow)] = std::move(text);
    rowsChanged(row, row);
}

const PhaseCell& PhaseTable::cell(int row, int column) const
{
    assert(isValueRow(row) && isValueColumn(column));
    // Column 1 is stored at index 0.
    return values_[static_cast<std::size_t>(row - kFirstValueRow)][static_cast<std::size_t>(column - 1)];
}

void PhaseTable::setCell(int row, int column, PhaseCell cell)
{
    assert(isValueRow(row) && isValueColumn(column));
    values_[static_cast<std::size_t>(row - kFirstValueRow)][static_cast<std::size_t>(column - 1)] = std::move(cell);
    rowsChanged(row, row);
}

LabelColour PhaseTable::labelColour(int row) const
{
    assert(row >= 0 && row < kTableRows);
    return colours_[static_cast<std::size_t>(row)];
}

void PhaseTable::setTopRow(int row)
{
    assert(isValueRow(row));
    topRow_ = row;
    // Observers are told even when the row is already the top row.
    for (PhaseTableObserver* observer : observers_)
        observer->topRowChanged(row);
}

void PhaseTable::addObserver(PhaseTableObserver& observer) const
{
    // Adding one observer twice stores it twice; removeObserver erases every copy.
    observers_.push_back(&observer);
}

void PhaseTable::removeObserver(PhaseTableObserver& observer) const
{
    std::erase(observers_, &observer);
}

void PhaseTable::rowsChanged(int first, int last) const
{
    for (PhaseTableObserver* observer : observers_)
        observer->rowsChanged(first, last);
}

} // namespace orvix::phase
