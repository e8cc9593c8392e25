#pragma once

#include "command_line.h"

#include "unit/marked_text.h"

#include <QtGlobal>

#include <string>
#include <vector>

namespace orvix::cli {

// orvixctl's words to a person go to stderr as "orvixctl: TEXT", in the
// language it speaks; its data on stdout stays as scripts read it.
void complain(const std::string& text);

// A text orvixctl's plain C++ or the rooms below wrote, each of its patterns
// translated in its own context.
std::string said(const unit::MarkedText& text);

// `pattern`, marked with QT_TRANSLATE_NOOP("orvixctl", ...) where it is
// written, translated, its %1, %2 ... filled with `values`.
std::string said(const char* pattern, std::vector<unit::MarkedText> values = {});

// A usage error and where to read more, over two lines.
std::string usageComplaint(const UsageError& error);

} // namespace orvix::cli
