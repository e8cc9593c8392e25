/*
 * Windows versions of the file calls. Each takes a UTF-8 path and converts it with wideOf, then
 * calls the C runtime's wide functions or the Win32 API. A path that does not convert gives
 * ENOENT, or a missing result, without reaching the system. Descriptors and streams open in binary
 * mode and are not inherited by child processes. A file's identity is the volume serial number and
 * 64-bit file index of a handle opened on it.
 */
#include "open_file.h"

#include "wide_text.h"

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include <algorithm>
#include <cerrno>

namespace orvix::files {

namespace {

int openWith(const std::string& path, int flags)
{
    // wideOf gives empty both for an empty path and for invalid UTF-8, so both are reported as a
    // missing file.
    const std::wstring wide = wideOf(path);
    if (wide.empty()) {
        errno = ENOENT;
        return -1;
    }
    // _O_BINARY stops CRLF translation and _O_NOINHERIT keeps the descriptor from child processes;
    // the permission mode is used only when _O_CREAT makes a new file.
    const int fd = ::_wopen(wide.c_str(), flags | _O_BINARY | _O_NOINHERIT, _S_IREAD | _S_IWRITE);
    // Windows refuses a folder as "access denied"; say what it is, as POSIX would.
    if (fd < 0 && errno == EACCES) {
        // The attributes are looked up only after EACCES, so other failures keep their errno.
        const DWORD attributes = ::GetFileAttributesW(wide.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
            errno = EISDIR;
    }
    return fd;
}

// The volume and file index Windows keeps for what a handle is open on;
// nothing for a console or a handle that is no file.
std::optional<FileIdentity> identityOfHandle(HANDLE handle)
{
    BY_HANDLE_FILE_INFORMATION information{};
    // Both null and INVALID_HANDLE_VALUE are checked, because GetStdHandle can give either when
    // there is no usable handle.
    if (handle == INVALID_HANDLE_VALUE || handle == nullptr || !::GetFileInformationByHandle(handle, &information))
        return std::nullopt;
    // The two 32-bit halves are joined high first: high 1 and low 5 give 0x100000005.
    return FileIdentity{information.dwVolumeSerialNumber,
                        (std::uint64_t{information.nFileIndexHigh} << 32) | information.nFileIndexLow};
}

} // namespace

int openForReading(const std::string& path)
{
    return openWith(path, _O_RDONLY);
}

int openForRewriting(const std::string& path)
{
    // Truncates an existing file but does not create one.
    return openWith(path, _O_WRONLY | _O_TRUNC);
}

int openForWritingAsIs(const std::string& path)
{
    // Keeps the contents and writes from the start; the file must already exist.
    return openWith(path, _O_WRONLY);
}

int openForReplacing(const std::string& path)
{
    return openWith(path, _O_WRONLY | _O_CREAT | _O_TRUNC);
}

int openNew(const std::string& path)
{
    // With _O_EXCL the open fails with EEXIST if the name is taken.
    return openWith(path, _O_WRONLY | _O_CREAT | _O_EXCL);
}

std::FILE* openStream(const std::string& path, const char* mode)
{
    const std::wstring wide = wideOf(path);
    // "b" opens in binary mode and "N" keeps the stream from child processes.
    const std::wstring wideMode = wideOf(std::string(mode) + "bN");
    if (wide.empty()) {
        errno = ENOENT;
        return nullptr;
    }
    return ::_wfopen(wide.c_str(), wideMode.c_str());
}

int removeFile(const std::string& path)
{
    const std::wstring wide = wideOf(path);
    if (wide.empty()) {
        errno = ENOENT;
        return -1;
    }
    return ::_wunlink(wide.c_str());
}

Node nodeAt(const std::string& path)
{
    const std::wstring wide = wideOf(path);
    struct _stat64 status {};
    // A failed conversion and a failed stat are both reported as Missing.
    if (wide.empty() || ::_wstat64(wide.c_str(), &status) != 0)
        return Node::Missing;
    if ((status.st_mode & _S_IFMT) == _S_IFDIR)
        return Node::Folder;
    if ((status.st_mode & _S_IFMT) != _S_IFREG)
        return Node::Other;
    // More than one link means the same data is reachable under another name.
    return status.st_nlink > 1 ? Node::FileWithOtherNames : Node::File;
}

std::optional<std::uint64_t> regularFileSize(int descriptor)
{
    struct _stat64 status {};
    if (::_fstat64(descriptor, &status) != 0 || (status.st_mode & _S_IFMT) != _S_IFREG)
        return std::nullopt;
    return static_cast<std::uint64_t>(status.st_size);
}

// The C runtime takes at most an unsigned int at a time.
long long readSome(int descriptor, char* into, std::size_t size)
{
    // The cap is 1U << 30, 1073741824 bytes per call, so a caller reads larger sizes in a loop; -1
    // reports an error.
    return ::_read(descriptor, into, static_cast<unsigned>(std::min<std::size_t>(size, 1U << 30)));
}

long long writeSome(int descriptor, const char* from, std::size_t size)
{
    // Like readSome, this may write less than asked, so the caller repeats with the rest.
    return ::_write(descriptor, from, static_cast<unsigned>(std::min<std::size_t>(size, 1U << 30)));
}

void closeFile(int descriptor)
{
    ::_close(descriptor);
}

std::optional<FileIdentity> identityOf(const std::string& path)
{
    const std::wstring wide = wideOf(path);
    if (wide.empty())
        return std::nullopt;
    // No access asked, only the file's facts; a folder needs the flag.
    const HANDLE handle = ::CreateFileW(wide.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                        nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    const std::optional<FileIdentity> identity = identityOfHandle(handle);
    // The handle is closed only if it opened; identityOfHandle has already turned a failed open
    // into nothing.
    if (handle != INVALID_HANDLE_VALUE)
        ::CloseHandle(handle);
    return identity;
}

std::optional<FileIdentity> standardOutputIdentity()
{
    return identityOfHandle(::GetStdHandle(STD_OUTPUT_HANDLE));
}

} // namespace orvix::files
