// The trend's CSV reader with any file "Open data..." can be handed: it
// refuses or reads it, and what it read saves and reads back the same.
#include "trend/trend_csv.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <variant>

using namespace orvix::trend;

namespace {

std::string scratchPath(const char* name)
{
    return "/tmp/fuzz_trend_csv_" + std::to_string(::getpid()) + "_" + name;
}

const std::string input = scratchPath("input.csv");
const std::string saved = scratchPath("saved.csv");

void removeScratch()
{
    std::remove(input.c_str());
    std::remove(saved.c_str());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool removedAtExit = std::atexit(removeScratch) == 0;
    (void)removedAtExit;
    std::FILE* file = std::fopen(input.c_str(), "wb");
    if (!file || std::fwrite(data, 1, size, file) != size || std::fclose(file) != 0)
        std::abort();

    constexpr std::size_t kCapacity = 64;  // small, so that dropping the oldest is tried too
    auto opened = openTrendCsv(input, kCapacity);
    if (!std::holds_alternative<Recording>(opened))
        return 0;
    const Recording& first = std::get<Recording>(opened);
    if (first.empty() || first.samples().size() > kCapacity)
        std::abort();
    if (saveTrendCsv(first, saved))
        std::abort();
    auto again = openTrendCsv(saved, kCapacity);
    if (!std::holds_alternative<Recording>(again))
        std::abort();
    const Recording& second = std::get<Recording>(again);
    if (second.samples() != first.samples() || second.timeOfDayAtOrigin() != first.timeOfDayAtOrigin())
        std::abort();
    return 0;
}
