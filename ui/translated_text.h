#pragma once

#include "unit/marked_text.h"

#include <QCoreApplication>

#include <string>

namespace orvix::ui {

// Every text a person reads in the windows has the one translation context
// "orvix", so that the same English reads the same everywhere. Texts are
// marked where they are written (tr-like QT_TRANSLATE_NOOP("orvix", ...) or
// QCoreApplication::translate("orvix", ...)) and translated where shown;
// the programs' logic and their tests keep the English.
inline QString translated(const char* text)
{
    return QCoreApplication::translate("orvix", text);
}

inline QString translated(const std::string& text)
{
    return translated(text.c_str());
}

// A pattern plain C++ marked, translated in its own context, in UTF-8: the
// translation plain C++ asks for (unit::MarkedText::Translate).
inline std::string translatedPattern(const char* context, const char* pattern)
{
    return QCoreApplication::translate(context, pattern).toStdString();
}

// A text plain C++ wrote, each of its patterns translated in its own context.
inline QString translated(const unit::MarkedText& text)
{
    return QString::fromStdString(text.spoken(translatedPattern));
}

} // namespace orvix::ui
