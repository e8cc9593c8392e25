/*
 * Rebuilds the arguments from the wide command line, ignoring argc and argv.
 */
#include "arguments.h"

#include "wide_text.h"

#include <windows.h>
#include <shellapi.h>

namespace orvix::files {

std::vector<std::string> programArguments(int, char*[])
{
    int count = 0;
    LPWSTR* wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    std::vector<std::string> arguments;
    // Index 0 is the program's own name; a failed split yields no arguments.
    for (int i = 1; wide != nullptr && i < count; ++i)
        arguments.push_back(utf8Of(wide[i]));
    ::LocalFree(wide);
    return arguments;
}

} // namespace orvix::files
