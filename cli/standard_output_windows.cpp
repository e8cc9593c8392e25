#include "standard_output_system.h"

#include <cstdio>

#include <fcntl.h>
#include <io.h>
#include <windows.h>

namespace orvix::cli {

// Binary, so that the phase data file's CR LF and the JSON's LF reach a
// file or pipe as they are (text mode would make "\r\n" into "\r\r\n"); the
// console shows UTF-8 as such.
bool prepareStandardOutput()
{
    ::SetConsoleOutputCP(CP_UTF8);
    if (::_fileno(stdout) >= 0 && ::_get_osfhandle(::_fileno(stdout)) != -1) {
        ::_setmode(::_fileno(stdout), _O_BINARY);
        return true;
    }
    std::freopen("NUL", "wb", stdout);
    return false;
}

} // namespace orvix::cli
