#pragma once

// Marks a text a person reads where plain C++ writes it: lupdate collects it
// as it collects QT_TRANSLATE_NOOP, and each front end translates it where it
// shows it (orvixctl's data, which scripts read, stays as written).
#define ORVIX_TRANSLATE_NOOP(context, text) text
