#pragma once

// The file dialogs' filter entries that more than one window offers.
namespace orvix::ui {

inline constexpr const char* kCsvFilter = "CSV (*.csv)";
inline constexpr const char* kPictureFilter = "PNG (*.png)";

} // namespace orvix::ui
