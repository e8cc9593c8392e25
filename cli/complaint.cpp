/*
 * Writes orvixctl's messages for a person: complain prints them to stderr after the program's
 * name, and said translates marked text through Qt into the chosen language.
 */
#include "complaint.h"

#include "words.h"

#include <QCoreApplication>

#include <cstdio>

namespace orvix::cli {

void complain(const std::string& text)
{
    std::fprintf(stderr, "orvixctl: %s\n", text.c_str());
}

std::string said(const unit::MarkedText& text)
{
    return text.spoken([](const char* context, const char* pattern) {
        return QCoreApplication::translate(context, pattern).toStdString();
    });
}

std::string said(const char* pattern, std::vector<unit::MarkedText> values)
{
    return said(words(pattern, std::move(values)));
}

std::string usageComplaint(const UsageError& error)
{
    // With a command the hint names it after the program, as "orvixctl NAME --help"; without one
    // it is plain "orvixctl --help".
    const std::string command = error.command ? " " + std::string(commandName(*error.command)) : "";
    return said(error.message) + "\n" + said(QT_TRANSLATE_NOOP("orvixctl", "Try 'orvixctl%1 --help'."), {command});
}

} // namespace orvix::cli
