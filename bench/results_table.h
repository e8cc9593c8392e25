#pragma once

#include <optional>
#include <string>
#include <vector>

namespace orvix::bench {

// The figures of a run as a Markdown table: each with its floor, the ratio
// of the two where there is a floor, and the goal it is held against.
class ResultsTable {
public:
    void add(std::string figure, double value, std::optional<double> floor = std::nullopt, std::string goal = {});
    void print() const;

private:
    struct Row {
        std::string figure;
        double value;
        std::optional<double> floor;
        std::string goal;
    };
    std::vector<Row> rows_;
};

} // namespace orvix::bench
