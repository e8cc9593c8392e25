#pragma once

#include "language_rule.h"

class QCoreApplication;

namespace orvix::translations {

// The language to speak: --lang's, else the system locale's.
Language chosenLanguage(int argc, char* const argv[]);

// Installs the program's and Qt's own translations for `language` into the
// application (nothing for English, whose texts are the source).
void speak(QCoreApplication& application, Language language);

} // namespace orvix::translations
