#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace orvix::files {

// A file a person gave by name and a program reads whole: only a regular
// file, and only up to a limit, so that /dev/zero, a pipe or a huge file is
// refused instead of read without end. Opened without waiting, as a FIFO
// would have it.
struct SmallFile {
    enum class Problem : std::uint8_t {
        None,
        NotRegular,  // a folder, a FIFO, a device
        TooLarge,    // more than the limit
        System,      // the system's own: `error` is its errno
    };
    std::optional<std::string> bytes;
    Problem problem = Problem::None;
    int error = 0;
};
SmallFile readSmallFile(const std::string& path, std::size_t limit);

} // namespace orvix::files
