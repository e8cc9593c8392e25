#pragma once

#include <string>
#include <vector>

namespace orvix::files {

// The program's arguments after its own name, in UTF-8 as the rest of the
// program takes names: on POSIX argv as it is; on Windows read from the
// system's own (UTF-16) command line, as argv there holds only what the
// local code page can spell and a Chinese file name would come as "??".
std::vector<std::string> programArguments(int argc, char* argv[]);

} // namespace orvix::files
