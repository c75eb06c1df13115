/*
 * Each update blends the newest frame time into a running average and counts down to the next
 * memory reading. The getters only convert those stored values, so calling them often costs no
 * file access.
 */
#include "core/Performance.h"

#include <unistd.h>

#include <cstdio>

#include "platform/engine/Engine.h"

namespace {
double ResidentBytes() {
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return 0.0;
    long pages = 0, resident = 0;
    int n = std::fscanf(f, "%ld %ld", &pages, &resident);
    std::fclose(f);
    if (n != 2) return 0.0;
    // The second field of statm counts resident pages, not bytes.
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE));
}
}  // namespace

void Performance::OnUpdate() {
    const engine::Time& t = GetEngine().GetTime();
    // Moves a tenth of the way to the new frame time: 0.020 followed by a 0.030 frame gives 0.021.
    smoothedFrameTime_ += (t.UnscaledDeltaTime() - smoothedFrameTime_) * 0.1f;
    countdown_ -= t.DeltaTime();
    // The countdown starts at 0, so the first update already takes a sample.
    if (countdown_ <= 0.0f) {
        countdown_ = 1.0f;
        sampledBytes_ = ResidentBytes();
    }
}

float Performance::GetFramesPerSecond() const { return smoothedFrameTime_ > 0.0f ? 1.0f / smoothedFrameTime_ : 0.0f; }

float Performance::GetMemoryUsage() const { return static_cast<float>(sampledBytes_ / 1024.0 / 1024.0); }
