// Preloaded into orvix-unit-sim by the benchmark: notes when each read from
// and write to the line returns, on CLOCK_MONOTONIC, so the console's side
// can be timed against the unit's without the unit knowing about it. The
// record goes to $ORVIX_BENCH_LINE_LOG when the process exits:
//   w <ns> <bytes in hex>   bytes the unit put on the line
//   r <ns> <count>          bytes the unit took from the line
// Standard output and error (descriptors 1 and 2) are not the line.

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <dlfcn.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using ReadFn = ssize_t (*)(int, void*, size_t);
using WriteFn = ssize_t (*)(int, const void*, size_t);

struct Entry {
    char kind;
    long long ns;
    std::string bytes;  // written bytes; empty for reads
    ssize_t count;
};

long long nowNs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

class LineLog {
public:
    LineLog() : path_(std::getenv("ORVIX_BENCH_LINE_LOG")) { entries_.reserve(1 << 16); }
    ~LineLog()
    {
        if (path_ == nullptr)
            return;
        FILE* out = std::fopen(path_, "w");
        if (out == nullptr)
            return;
        for (const Entry& e : entries_) {
            std::fprintf(out, "%c %lld ", e.kind, e.ns);
            if (e.kind == 'w') {
                for (unsigned char byte : e.bytes)
                    std::fprintf(out, "%02x", byte);
            } else {
                std::fprintf(out, "%zd", e.count);
            }
            std::fputc('\n', out);
        }
        std::fclose(out);
    }
    LineLog(const LineLog&) = delete;
    LineLog& operator=(const LineLog&) = delete;

    void note(char kind, const void* bytes, ssize_t count)
    {
        if (path_ == nullptr || count <= 0)
            return;
        const long long ns = nowNs();
        std::string kept = bytes ? std::string(static_cast<const char*>(bytes), static_cast<std::size_t>(count)) : "";
        entries_.push_back({kind, ns, std::move(kept), count});
    }

private:
    const char* path_;
    std::vector<Entry> entries_;
};

LineLog& lineLog()
{
    static LineLog log;
    return log;
}

} // namespace

extern "C" ssize_t read(int fd, void* buffer, size_t size)
{
    static const auto real = reinterpret_cast<ReadFn>(dlsym(RTLD_NEXT, "read"));
    const ssize_t got = real(fd, buffer, size);
    if (fd > 2)
        lineLog().note('r', nullptr, got);
    return got;
}

extern "C" ssize_t write(int fd, const void* bytes, size_t size)
{
    static const auto real = reinterpret_cast<WriteFn>(dlsym(RTLD_NEXT, "write"));
    const ssize_t written = real(fd, bytes, size);
    if (fd > 2)
        lineLog().note('w', bytes, written);
    return written;
}
