#pragma once
// CPU time of the calling thread and of this process's threads by name, for the benchmarks'
// per-frame counters (the software rasteriser's threads are "llvmpipe-N").
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>

namespace benchsupport {

inline double ThreadCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

// CPU seconds of this process's threads whose name starts with `prefix`.
inline double ThreadsCpuSeconds(const std::string& prefix) {
    double total = 0;
    const double tick = double(sysconf(_SC_CLK_TCK));
    std::error_code ec;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", ec)) {
        std::FILE* comm = std::fopen((task.path() / "comm").c_str(), "r");
        if (!comm) continue;
        char name[64] = {};
        const bool named = std::fgets(name, sizeof(name), comm) != nullptr;
        std::fclose(comm);
        if (!named || std::string(name).rfind(prefix, 0) != 0) continue;
        std::FILE* stat = std::fopen((task.path() / "stat").c_str(), "r");
        if (!stat) continue;
        char line[1024] = {};
        const bool read = std::fgets(line, sizeof(line), stat) != nullptr;
        std::fclose(stat);
        if (!read) continue;
        // The fields after the parenthesised name: state is field 3, utime 14, stime 15.
        const char* rest = std::strrchr(line, ')');
        if (!rest) continue;
        unsigned long utime = 0, stime = 0;
        if (std::sscanf(rest + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %lu %lu", &utime, &stime) == 2)
            total += double(utime + stime) / tick;
    }
    return total;
}

}  // namespace benchsupport
