#pragma once

#include "unit/frames.h"

#include <array>
#include <cstdint>
#include <string>

namespace orvix::phase {

// 401 x 4 cells: one fixed heading row, one fixed label column, then 200 rows
// for the 2T SYNC half of a scan and 200 for the 1T SYNC half.
inline constexpr int kTableRows = 401;
inline constexpr int kTableColumns = 4;
using unit::kPhasesPerHalf;
inline constexpr int kFirstValueRow = 1;

// Background of a label cell in column 0; the other cells keep the system's.
enum class LabelColour : std::uint8_t { System, Cyan, Yellow };

// What a scan point tells the window. Complete means the scan-running notice
// was given first and the scan-complete notice follows it.
enum class ScanNotice : std::uint8_t { Running, Complete };

class PhaseTableObserver {
public:
    virtual ~PhaseTableObserver() = default;
    virtual void rowChanged(int row) = 0;
    virtual void tableReset() = 0;
    virtual void topRowChanged(int row) = 0;
};

// The number as the table writes it: its digits after one space (" 12").
std::string paddedNumber(int value);

class PhaseTable {
public:
    PhaseTable() = default;
    // A copy is a snapshot of the cells; the view keeps watching the original.
    PhaseTable(const PhaseTable& other);
    PhaseTable& operator=(const PhaseTable&) = delete;

    // Headings, the 2T SYNC / 1T SYNC labels and their colours; no value cells.
    void initialise();
    // Every cell and colour emptied, then initialise.
    void clear();

    // The block starts 0xFF 0xFF 0xF8. Points for phases beyond 199, and
    // blocks that are not a whole 15-byte point, leave the table alone.
    ScanNotice applyScanPoint(unit::Block block);

    const std::string& text(int row, int column) const;
    void setText(int row, int column, std::string text);
    LabelColour labelColour(int row) const;

    int topRow() const { return topRow_; }
    void setTopRow(int row);

    // One observer, the view's model; nullptr detaches it.
    void setObserver(PhaseTableObserver* observer) { observer_ = observer; }

private:
    std::string& cell(int row, int column);
    void fillValueRow(int row, const std::array<std::string, 3>& values);

    std::array<std::array<std::string, kTableColumns>, kTableRows> cells_;  // strings start empty; no {} (clang 14 crashes on it)
    std::array<LabelColour, kTableRows> colours_{};
    int topRow_ = kFirstValueRow;
    PhaseTableObserver* observer_ = nullptr;
};

} // namespace orvix::phase
