#include "wide_text.h"

#include <windows.h>

namespace orvix::files {

// Converts between UTF-8 and UTF-16 with the Win32 code page calls, each in two passes. The first
// pass has no buffer and only measures the result; the second fills a string of exactly that
// length. Empty input returns empty without a call.
std::wstring wideOf(const std::string& text)
{
    if (text.empty())
        return {};
    // MB_ERR_INVALID_CHARS makes invalid UTF-8 fail this sizing call, which then returns 0 and
    // gives empty.
    const int size =
        ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), static_cast<int>(text.size()), nullptr, 0);
    if (size <= 0)
        return {};
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), static_cast<int>(text.size()), wide.data(),
                          size);
    return wide;
}

std::string utf8Of(const std::wstring& text)
{
    if (text.empty())
        return {};
    // The sizing returns a length in bytes; a result of 0 or less means failure and gives empty.
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                                           nullptr, nullptr);
    if (size <= 0)
        return {};
    std::string utf8(static_cast<std::size_t>(size), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), utf8.data(), size, nullptr,
                          nullptr);
    return utf8;
}

} // namespace orvix::files
