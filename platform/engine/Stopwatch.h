#pragma once
// Elapsed time on a clock (seconds). The default clock is the monotonic system clock; the engine
// hands out its own clock (Engine::Clock) so tests can run on a fake one.
#include <cstdint>
#include <functional>

namespace engine {

class Stopwatch {
public:
    using Clock = std::function<double()>;
    explicit Stopwatch(Clock clock = {});
    void Start();
    void Stop();
    void Reset();
    void Restart();
    bool IsRunning() const { return running_; }
    double ElapsedSeconds() const;
    int64_t ElapsedMilliseconds() const;
    static double MonotonicSeconds();

private:
    Clock clock_;
    bool running_ = false;
    double startedAt_ = 0.0;
    double accumulated_ = 0.0;
};

}  // namespace engine
