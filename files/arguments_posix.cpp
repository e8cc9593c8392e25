#include "arguments.h"

namespace orvix::files {

// Copies argv past the program's name; with no arguments the list is empty.
std::vector<std::string> programArguments(int argc, char* argv[])
{
    return argc > 1 ? std::vector<std::string>(argv + 1, argv + argc) : std::vector<std::string>();
}

} // namespace orvix::files
