// orvix-bench-cpu-of [--out FILE] PROGRAM ARGS...: runs the program with its
// standard output thrown away (or written to FILE), and prints the CPU time
// the whole process used, start-up included, its wall time from launch to
// exit, and its exit code. Two programs measured through it are measured
// alike, whatever each reports of itself.

#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

double monotonicSeconds()
{
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

} // namespace

int main(int argc, char* argv[])
{
    int first = 1;
    const char* out = "/dev/null";
    if (argc > 2 && std::strcmp(argv[1], "--out") == 0) {
        out = argv[2];
        first = 3;
    }
    if (argc <= first) {
        std::fprintf(stderr, "usage: orvix-bench-cpu-of [--out FILE] PROGRAM ARGS...\n");
        return 2;
    }
    const double started = monotonicSeconds();
    const pid_t child = ::fork();
    if (child == 0) {
        const int sink = ::open(out, O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(sink, STDOUT_FILENO);
        ::execv(argv[first], argv + first);
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (child < 0 || ::wait4(child, &status, 0, &usage) < 0) {
        std::perror("orvix-bench-cpu-of");
        return 1;
    }
    const double wall = monotonicSeconds() - started;
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    std::printf("cpu_s %.4f\nwall_ms %.3f\nexit_code %d\n", seconds(usage.ru_utime) + seconds(usage.ru_stime),
                wall * 1000.0, WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    return 0;
}
