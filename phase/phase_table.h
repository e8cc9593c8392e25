#pragma once

#include "phase_cell.h"
#include "unit/frames.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orvix::phase {

// 401 x 4 cells: one fixed heading row, one fixed label column, then 200 rows
// for the 2T SYNC half of a scan and 200 for the 1T SYNC half.
inline constexpr int kTableRows = 401;
inline constexpr int kTableColumns = 4;
using unit::kPhasesPerHalf;
inline constexpr int kFirstValueRow = 1;
inline constexpr int kSyncModes = static_cast<int>(unit::kSyncModeNames.size());  // the scan halves, in that order

// Row 0 as initialise writes it: the corner, then a heading per channel.
inline constexpr std::array<std::string_view, kTableColumns> kHeadings = {"Phase", "CH1 noise", "CH2 noise",
                                                                          "CH3 noise"};

// The table row of a phase in a sync mode.
constexpr int phaseRow(int syncMode, int phase)
{
    return kFirstValueRow + syncMode * kPhasesPerHalf + phase;
}

// Background of a label cell in column 0; the other cells keep the system's.
enum class LabelColour : std::uint8_t { System, Cyan, Yellow };

// What a scan point tells the window. Complete means the scan-running notice
// was given first and the scan-complete notice follows it.
enum class ScanNotice : std::uint8_t { Running, Complete };

// Told of each change after it is made: the item model that shows the table,
// and the plot that follows it.
class PhaseTableObserver {
public:
    virtual ~PhaseTableObserver() = default;
    // Any cell or colour of rows first..last (0..400) changed.
    virtual void rowsChanged(int first, int last) = 0;
    // The row to show at the top: a scan point's, or the first after a save or load.
    virtual void topRowChanged(int /*row*/) {}
};

// The phase table as numbers: row 0 holds the headings, column 0 the labels,
// and the other cells are PhaseCells; their text is the views' and files' to
// write (phase_table_text.h).
class PhaseTable {
public:
    PhaseTable() = default;
    // A copy is a snapshot of the cells; observers keep watching the original.
    PhaseTable(const PhaseTable& other);
    PhaseTable& operator=(const PhaseTable&) = delete;

    // Headings, the 2T SYNC / 1T SYNC labels and their colours; no value cells.
    void initialise();
    // Every cell and colour emptied, then initialise.
    void clear();

    // Enters a point of the unit's scan into its row. Points for phases
    // beyond 199 leave the table alone.
    ScanNotice applyScanPoint(const unit::ScanPoint& point);

    // Row 0, columns 0..3: the corner and the three headings.
    const std::string& heading(int column) const;
    void setHeading(int column, std::string text);
    // Column 0, rows 1..400.
    const std::string& label(int row) const;
    void setLabel(int row, std::string text);
    // Rows 1..400, columns 1..3.
    const PhaseCell& cell(int row, int column) const;
    void setCell(int row, int column, PhaseCell cell);

    LabelColour labelColour(int row) const;

    int topRow() const { return topRow_; }
    void setTopRow(int row);

    // Watching is no change to the table, so a const table can be watched.
    // The observer stays until removed, and is removed before it goes.
    void addObserver(PhaseTableObserver& observer) const;
    void removeObserver(PhaseTableObserver& observer) const;

private:
    static constexpr int kValueRows = kTableRows - kFirstValueRow;
    static constexpr int kValueColumns = kTableColumns - 1;

    void fillValueRow(int row, const PhaseCell& cell);
    void fillValueRow(int row, const std::array<std::uint8_t, kValueColumns>& noise);
    void rowsChanged(int first, int last) const;

    std::array<std::string, kTableColumns> headings_;  // strings start empty; no {} (clang 14 crashes on it)
    std::array<std::string, kValueRows> labels_;
    std::array<std::array<PhaseCell, kValueColumns>, kValueRows> values_;
    std::array<LabelColour, kTableRows> colours_{};
    int topRow_ = kFirstValueRow;
    mutable std::vector<PhaseTableObserver*> observers_;
};

} // namespace orvix::phase
