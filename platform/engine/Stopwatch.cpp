/*
 * Sums finished runs in accumulated_ and adds the current run, measured from startedAt_, while
 * running. Start and Stop do nothing when already in that state.
 */
#include "platform/engine/Stopwatch.h"

#include <chrono>
#include <cmath>

namespace engine {

double Stopwatch::MonotonicSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

Stopwatch::Stopwatch(Clock clock) : clock_(clock ? std::move(clock) : Clock(&Stopwatch::MonotonicSeconds)) {}

void Stopwatch::Start() {
    if (running_) return;
    running_ = true;
    startedAt_ = clock_();
}

void Stopwatch::Stop() {
    if (!running_) return;
    accumulated_ += clock_() - startedAt_;
    running_ = false;
}

void Stopwatch::Reset() {
    running_ = false;
    accumulated_ = 0.0;
}

void Stopwatch::Restart() {
    accumulated_ = 0.0;
    running_ = true;
    startedAt_ = clock_();
}

double Stopwatch::ElapsedSeconds() const { return accumulated_ + (running_ ? clock_() - startedAt_ : 0.0); }

int64_t Stopwatch::ElapsedMilliseconds() const {
    // The small addend offsets binary rounding before the floor: 1.005 * 1000 comes out just under
    // 1005 and would otherwise give 1004.
    return static_cast<int64_t>(std::floor(ElapsedSeconds() * 1000.0 + 1e-9));
}

}  // namespace engine
