#pragma once

// Every text the Trend window shows, in one place so that it can be
// translated as a whole. Patterns take their values as %1, %2, ... in order.
namespace orvix::console::trend_text {

inline constexpr const char* kTitle = "Trend";
inline constexpr const char* kFileTitle = "Trend: %1";  // the file's name
inline constexpr const char* kMenuEntry = "Trend...";

// Spans, in the order of trend::kSpans.
inline constexpr const char* kSpans[] = {"1 min", "10 min", "1 h", "All"};
inline constexpr const char* kPause = "Pause";
inline constexpr const char* kThreshold = "Noise threshold:";
inline constexpr const char* kOpenData = "Open data...";
inline constexpr const char* kSaveData = "Save data...";
inline constexpr const char* kSavePicture = "Save picture...";

inline constexpr const char* kLevelAxis = "Level";
inline constexpr const char* kThresholdLine = "Threshold";
// Level names, in the order of the recording's levels.
inline constexpr const char* kLevels[] = {"CH1 signal", "CH1 noise", "CH2 signal",
                                          "CH2 noise",  "CH3 signal", "CH3 noise"};
inline constexpr const char* kChannels[] = {"CH1", "CH2", "CH3"};
inline constexpr const char* kMarksHint = "Marks under the plot: each channel's alarm (red, tall) and its four "
                                          "status bits (blue, one row each), wherever a frame had them set.";

// The hover read-out: the time, then the levels as "CH1 12/34" (signal/noise)
// and the status bytes in hex.
inline constexpr const char* kReadout = "%1   CH1 %2/%3   CH2 %4/%5   CH3 %6/%7   status %8 %9 %10";
inline constexpr const char* kReadoutNoFrame = "%1   no status frame";
inline constexpr const char* kReadoutHint = "Point at the plot to read its time and levels (signal/noise).";
inline constexpr const char* kNothingYet = "No status frame yet: the recording starts when the console connects.";

// The statistics' table.
inline constexpr const char* kStatisticsColumns[] = {"Min", "Mean", "Max", "Times above threshold"};
inline constexpr const char* kAbove = "%1 (%2% of the frames)";
inline constexpr const char* kNoFramesInSpan = "-";
inline constexpr const char* kSpanFrames = "%1 status frames in view";

// Files.
inline constexpr const char* kSaveDataFailed = "Could not save %1: %2";
inline constexpr const char* kSavePictureFailed = "Could not save %1";
inline constexpr const char* kNothingToSave = "There is nothing to save yet: no status frame has come.";
// Why a file was not opened; nothing else changes.
inline constexpr const char* kOpenRefused = "%1 was not opened: %2";
inline constexpr const char* kCannotOpen = "it cannot be read (%1).";
inline constexpr const char* kNotAFile = "it is not a regular file.";
inline constexpr const char* kEmpty = "it is empty.";
inline constexpr const char* kTooLarge = "it is larger than %1 MiB, more than eight hours of status frames.";
inline constexpr const char* kWrongHeading =
    "its first line is not the heading of a trend or \"orvixctl monitor --format csv\" file.";
inline constexpr const char* kBadLine = "line %1 is not a status frame (a time and nine numbers 0..255).";
inline constexpr const char* kTimeGoesBack = "the time on line %1 is earlier than the line above.";
inline constexpr const char* kNoFrames = "it holds no status frames.";

} // namespace orvix::console::trend_text
