#include "complaint.h"

#include <QCoreApplication>

#include <cstdio>

namespace orvix::cli {

void complain(const std::string& text)
{
    std::fprintf(stderr, "orvixctl: %s\n", text.c_str());
}

std::string said(const char* pattern, std::initializer_list<std::string> values)
{
    QString text = QCoreApplication::translate("orvixctl", pattern);
    for (const std::string& value : values)
        text = text.arg(QString::fromStdString(value));
    return text.toStdString();
}

} // namespace orvix::cli
