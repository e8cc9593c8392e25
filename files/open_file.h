#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

namespace orvix::files {

// Files named in UTF-8, as command lines and Qt give them. Every descriptor
// and stream is binary (Windows would otherwise turn "\n" into "\r\n" and
// stop reading at a Ctrl-Z), is not inherited by child programs, and never
// waits: a FIFO nobody has open on the other side fails or opens at once
// instead of blocking. Each returns what the system's call returns (-1 or
// nullptr with errno set on failure).

// For reading.
int openForReading(const std::string& path);
// For writing into what is there, emptied; nothing is created.
int openForRewriting(const std::string& path);
// For writing what is there without emptying it; nothing is created.
int openForWritingAsIs(const std::string& path);
// Created, or emptied if it is there.
int openForReplacing(const std::string& path);
// Created; fails if something of that name is there.
int openNew(const std::string& path);
// The C library's stream, `mode` as fopen takes it ("b" is added).
std::FILE* openStream(const std::string& path, const char* mode);
// Removes a file; 0 or -1 as unlink().
int removeFile(const std::string& path);

// What a name stands for, following links.
enum class Node { Missing, Folder, File, FileWithOtherNames, Other };
Node nodeAt(const std::string& path);
// An open descriptor's size when it is a regular file (not a pipe, device
// or folder); nothing otherwise.
std::optional<std::uint64_t> regularFileSize(int descriptor);

// read(), write() and close() on those descriptors; read and write go on
// when a signal cuts them short.
long long readSome(int descriptor, char* into, std::size_t size);
long long writeSome(int descriptor, const char* from, std::size_t size);
void closeFile(int descriptor);

// Which file a name or standard output is, to tell two names of one file
// apart from two files: nothing when the name is no file there.
struct FileIdentity {
    std::uint64_t volume = 0;
    std::uint64_t node = 0;
    bool operator==(const FileIdentity&) const = default;
};
std::optional<FileIdentity> identityOf(const std::string& path);
std::optional<FileIdentity> standardOutputIdentity();

} // namespace orvix::files
