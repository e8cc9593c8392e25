/*
 * Holds the console's fixed English texts as plain char pointers marked with QT_TRANSLATE_NOOP in
 * one translation context. Translation tools can collect them while the constants themselves stay
 * untranslated. Code that shows one translates it at that moment, as the main window does through
 * ui::translated.
 */
#pragma once

#include <QtGlobal>

// The console's own texts, exactly as the unit's technicians know them.
namespace orvix::console::text {

inline constexpr const char* kWindowTitle = QT_TRANSLATE_NOOP("orvix", "Orvix debugger V1.0");

inline constexpr const char* kNoResponse =
    QT_TRANSLATE_NOOP("orvix", "No response,please check connection cable,make sure host is powered and communicate port is right!");
inline constexpr const char* kConnectPortFirst = QT_TRANSLATE_NOOP("orvix", "Please connect the port first!");

// The exchange texts come in pairs: one says the exchange succeeded and one asks for a retry. The
// scan has only its error text here.
inline constexpr const char* kReadOk = QT_TRANSLATE_NOOP("orvix", "Read setting ok!");
inline constexpr const char* kReadError = QT_TRANSLATE_NOOP("orvix", "Read settings error, please retry!");
inline constexpr const char* kWriteOk = QT_TRANSLATE_NOOP("orvix", "Setting ok!");
inline constexpr const char* kWriteError = QT_TRANSLATE_NOOP("orvix", "Setting error,please retry!");
inline constexpr const char* kResetOk = QT_TRANSLATE_NOOP("orvix", "Reset to factory setting ok!");
inline constexpr const char* kResetError = QT_TRANSLATE_NOOP("orvix", "Reset to factory setting error,retry!");
inline constexpr const char* kScanError = QT_TRANSLATE_NOOP("orvix", "Read phase error!");
inline constexpr const char* kStopOk = QT_TRANSLATE_NOOP("orvix", "Stop scan ok!");
inline constexpr const char* kStopError = QT_TRANSLATE_NOOP("orvix", "Stop scan error,please retry!");

// Connection texts of the connect button and the status label.
inline constexpr const char* kButtonConnect = QT_TRANSLATE_NOOP("orvix", "Connect");
// Differs from kButtonConnect only in its lower-case first letter; as a separate source text it
// gets a translation of its own.
inline constexpr const char* kButtonConnectAfterNoReply = QT_TRANSLATE_NOOP("orvix", "connect");
inline constexpr const char* kButtonClose = QT_TRANSLATE_NOOP("orvix", "Close connection");
inline constexpr const char* kStatusAtStart = QT_TRANSLATE_NOOP("orvix", "Not connected");
inline constexpr const char* kStatusConnected = QT_TRANSLATE_NOOP("orvix", "Connected");
// Worded differently from kStatusAtStart, so the two are translated separately.
inline constexpr const char* kStatusNotConnect = QT_TRANSLATE_NOOP("orvix", "Not connect");

} // namespace orvix::console::text
