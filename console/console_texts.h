#pragma once

// The console's own texts, exactly as the unit's technicians know them.
namespace orvix::console::text {

inline constexpr const char* kNoResponse =
    "No response,please check connection cable,make sure host is powered and communicate port is right!";
inline constexpr const char* kConnectPortFirst = "Please connect the port first!";

inline constexpr const char* kReadOk = "Read setting ok!";
inline constexpr const char* kReadError = "Read settings error, please retry!";
inline constexpr const char* kWriteOk = "Setting ok!";
inline constexpr const char* kWriteError = "Setting error,please retry!";
inline constexpr const char* kResetOk = "Reset to factory setting ok!";
inline constexpr const char* kResetError = "Reset to factory setting error,retry!";
inline constexpr const char* kScanError = "Read phase error!";
inline constexpr const char* kStopOk = "Stop scan ok!";
inline constexpr const char* kStopError = "Stop scan error,please retry!";

// Connection texts of the connect button and the status label.
inline constexpr const char* kButtonConnect = "Connect";
inline constexpr const char* kButtonConnectAfterNoReply = "connect";
inline constexpr const char* kButtonClose = "Close connection";
inline constexpr const char* kStatusAtStart = "Not connected";
inline constexpr const char* kStatusConnected = "Connected";
inline constexpr const char* kStatusNotConnect = "Not connect";

} // namespace orvix::console::text
