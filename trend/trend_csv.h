#pragma once

#include "recording.h"

#include <cstddef>
#include <optional>
#include <string>
#include <variant>

namespace orvix::trend {

// A recording as CSV: a heading, then one line per status frame. The columns
// are those of `orvixctl monitor --format csv` (time in seconds since the
// recording began, each channel's signal and noise, then its status byte),
// with the time of day to the millisecond ahead of them when it is known:
//   clock,time,ch1_signal,ch1_noise,ch2_signal,ch2_noise,ch3_signal,ch3_noise,ch1_status,ch2_status,ch3_status
//   14:03:22.512,0.000,0,61,0,63,3,58,0,0,0
// Lines end in CR LF, as the console's other CSV files do.

// Writes the file; the system's reason when it could not.
std::optional<std::string> saveTrendCsv(const Recording& recording, const std::string& path);

// Larger files are refused unread: an eight-hour recording is about 16 MiB.
inline constexpr std::size_t kLargestTrendCsv = 32u << 20;

// Why a file was not opened.
struct CsvRefusal {
    enum class Kind : std::uint8_t {
        CannotOpen,    // detail: the system's reason
        NotAFile,      // a FIFO, a directory, a device
        Empty,
        TooLarge,
        WrongHeading,  // neither this file's heading nor orvixctl's
        BadLine,       // line: fields missing or not numbers in range
        TimeGoesBack,  // line: its time is before the line above's
        NoFrames,      // the heading alone
    };
    Kind kind;
    std::size_t line = 0;  // counted from 1, the heading's
    std::string detail;
    friend bool operator==(const CsvRefusal&, const CsvRefusal&) = default;
};

// Reads a file written by saveTrendCsv() or by orvixctl monitor. It never
// waits on a FIFO or a device and reads no file beyond kLargestTrendCsv. A
// file longer than the recording's capacity keeps its newest frames, as the
// live recording would have; an unfinished last line (one being written) is
// left out.
std::variant<Recording, CsvRefusal> openTrendCsv(const std::string& path, std::size_t capacity = Recording::kCapacity);

} // namespace orvix::trend
