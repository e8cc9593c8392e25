#pragma once

#include <QtGlobal>

#include <initializer_list>
#include <string>

namespace orvix::cli {

// orvixctl's words to a person go to stderr as "orvixctl: TEXT", in the
// language it speaks; its data on stdout stays as scripts read it.
void complain(const std::string& text);

// `pattern`, marked with QT_TRANSLATE_NOOP("orvixctl", ...) where it is
// written, translated, its %1, %2 ... filled with `values` in order.
std::string said(const char* pattern, std::initializer_list<std::string> values = {});

} // namespace orvix::cli
