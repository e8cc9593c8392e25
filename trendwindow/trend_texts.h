/*
 * Keeps the texts as plain C strings wrapped in QT_TRANSLATE_NOOP with the context "orvix". That
 * marks them for the translation tools without translating them here; the code looks each one up
 * at run time through ui::translated. Some arrays are read by index alongside other tables, so
 * their order and length must match: spans with trend::kSpans and the span buttons, levels with
 * the statistics table's rows, channels with the marks strip's bands.
 */
#pragma once

#include <QtGlobal>

// Every text the Trend window shows, in one place so that it can be
// translated as a whole. Patterns take their values as %1, %2, ... in order.
namespace orvix::trendwindow::trend_text {

inline constexpr const char* kTitle = QT_TRANSLATE_NOOP("orvix", "Trend");
inline constexpr const char* kFileTitle = QT_TRANSLATE_NOOP("orvix", "Trend: %1");  // the file's name
inline constexpr const char* kMenuEntry = QT_TRANSLATE_NOOP("orvix", "Trend...");

// Spans, in the order of trend::kSpans.
inline constexpr const char* kSpans[] = {QT_TRANSLATE_NOOP("orvix", "1 min"), QT_TRANSLATE_NOOP("orvix", "10 min"), QT_TRANSLATE_NOOP("orvix", "1 h"), QT_TRANSLATE_NOOP("orvix", "All")};
// Caption of the checkable button whose checked state mirrors whether the view is paused.
inline constexpr const char* kPause = QT_TRANSLATE_NOOP("orvix", "Pause");
// Label for the spin box, 0 to 255, that places the threshold line and counts noise above it.
inline constexpr const char* kThreshold = QT_TRANSLATE_NOOP("orvix", "Noise threshold:");
inline constexpr const char* kOpenData = QT_TRANSLATE_NOOP("orvix", "Open data...");
inline constexpr const char* kSaveData = QT_TRANSLATE_NOOP("orvix", "Save data...");
inline constexpr const char* kSavePicture = QT_TRANSLATE_NOOP("orvix", "Save picture...");

inline constexpr const char* kLevelAxis = QT_TRANSLATE_NOOP("orvix", "Level");
inline constexpr const char* kThresholdLine = QT_TRANSLATE_NOOP("orvix", "Threshold");
// Level names, in the order of the recording's levels.
inline constexpr const char* kLevels[] = {QT_TRANSLATE_NOOP("orvix", "CH1 signal"), QT_TRANSLATE_NOOP("orvix", "CH1 noise"), QT_TRANSLATE_NOOP("orvix", "CH2 signal"),
                                          QT_TRANSLATE_NOOP("orvix", "CH2 noise"),  QT_TRANSLATE_NOOP("orvix", "CH3 signal"), QT_TRANSLATE_NOOP("orvix", "CH3 noise")};
// Channel names, drawn to the left of each channel's band in the marks strip.
inline constexpr const char* kChannels[] = {QT_TRANSLATE_NOOP("orvix", "CH1"), QT_TRANSLATE_NOOP("orvix", "CH2"), QT_TRANSLATE_NOOP("orvix", "CH3")};
inline constexpr const char* kMarksHint = QT_TRANSLATE_NOOP("orvix", "Marks under the plot: each channel's alarm (red, tall) and its four "
                                          "status bits (blue, one row each), wherever a frame had them set.");

// The hover read-out: the time, then the levels as "CH1 12/34" (signal/noise)
// and the status bytes in hex.
inline constexpr const char* kReadout = QT_TRANSLATE_NOOP("orvix", "%1   CH1 %2/%3   CH2 %4/%5   CH3 %6/%7   status %8 %9 %10");
// The read-out when no frame lies near the pointer; %1 is the pointer's clock time.
inline constexpr const char* kReadoutNoFrame = QT_TRANSLATE_NOOP("orvix", "%1   no status frame");
// Shown while the plot reports no pointed time.
inline constexpr const char* kReadoutHint = QT_TRANSLATE_NOOP("orvix", "Point at the plot to read its time and levels (signal/noise).");
// Replaces any read-out while the recording holds no frame.
inline constexpr const char* kNothingYet = QT_TRANSLATE_NOOP("orvix", "No status frame yet: the recording starts when the console connects.");

// The statistics' table.
inline constexpr const char* kStatisticsColumns[] = {QT_TRANSLATE_NOOP("orvix", "Min"), QT_TRANSLATE_NOOP("orvix", "Mean"), QT_TRANSLATE_NOOP("orvix", "Max"), QT_TRANSLATE_NOOP("orvix", "Times above threshold")};
// %1 is how many times the noise rose above the threshold, and %2 is the share of frames above it,
// with one decimal. The % after %2 is a literal sign.
inline constexpr const char* kAbove = QT_TRANSLATE_NOOP("orvix", "%1 (%2% of the frames)");
// Fills every figure when the span holds no frame.
inline constexpr const char* kNoFramesInSpan = QT_TRANSLATE_NOOP("orvix", "-");
inline constexpr const char* kSpanFrames = QT_TRANSLATE_NOOP("orvix", "%1 status frames in view");

// Files.
inline constexpr const char* kSaveDataFailed = QT_TRANSLATE_NOOP("orvix", "Could not save %1: %2");
// %1 is the picture's path, with native separators.
inline constexpr const char* kSavePictureFailed = QT_TRANSLATE_NOOP("orvix", "Could not save %1");
inline constexpr const char* kNothingToSave = QT_TRANSLATE_NOOP("orvix", "There is nothing to save yet: no status frame has come.");
// Why a file was not opened; nothing else changes.
inline constexpr const char* kOpenRefused = QT_TRANSLATE_NOOP("orvix", "%1 was not opened: %2");
// %1 is the refusal's detail, as the CSV reader gives it.
inline constexpr const char* kCannotOpen = QT_TRANSLATE_NOOP("orvix", "it cannot be read (%1).");
inline constexpr const char* kNotAFile = QT_TRANSLATE_NOOP("orvix", "it is not a regular file.");
inline constexpr const char* kEmpty = QT_TRANSLATE_NOOP("orvix", "it is empty.");
// %1 is the size limit in whole MiB.
inline constexpr const char* kTooLarge = QT_TRANSLATE_NOOP("orvix", "it is larger than %1 MiB, more than eight hours of status frames.");
inline constexpr const char* kWrongHeading =
    QT_TRANSLATE_NOOP("orvix", "its first line is not the heading of a trend or \"orvixctl monitor --format csv\" file.");
// %1 is the line number the CSV reader reports.
inline constexpr const char* kBadLine = QT_TRANSLATE_NOOP("orvix", "line %1 is not a status frame (a time and nine numbers 0..255).");
inline constexpr const char* kTimeGoesBack = QT_TRANSLATE_NOOP("orvix", "the time on line %1 is earlier than the line above.");
inline constexpr const char* kNoFrames = QT_TRANSLATE_NOOP("orvix", "it holds no status frames.");

} // namespace orvix::trendwindow::trend_text
