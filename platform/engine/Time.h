#pragma once
// Frame time of an engine. Game time is scaled by the time scale; unscaled time is real time
// as the loop (or a test, with Step(dt)) hands it out.
#include <cstdint>

namespace engine {

class Time {
public:
    // The time of the current engine (Engine::Current()).
    static const Time& Current();

    float GameTime() const { return static_cast<float>(time_); }
    float DeltaTime() const { return deltaTime_; }
    float UnscaledTime() const { return static_cast<float>(unscaledTime_); }
    float UnscaledDeltaTime() const { return unscaledDeltaTime_; }
    float FixedDeltaTime() const { return fixedDeltaTime_; }
    float FixedTime() const { return static_cast<float>(fixedTime_); }
    float TimeScale() const { return timeScale_; }
    // Frames begun so far (1 during the first frame).
    int64_t FrameCount() const { return frameCount_; }
    // Fixed steps begun so far (1 during the first fixed step).
    int64_t FixedStepNumber() const { return fixedStepNumber_; }
    bool InFixedStep() const { return inFixedStep_; }
    double GameTimeDouble() const { return time_; }
    double UnscaledTimeDouble() const { return unscaledTime_; }

private:
    friend class Engine;
    double time_ = 0.0;
    double unscaledTime_ = 0.0;
    double fixedTime_ = 0.0;
    double fixedAccumulator_ = 0.0;
    float deltaTime_ = 0.0f;
    float unscaledDeltaTime_ = 0.0f;
    float fixedDeltaTime_ = 0.02f;
    float maximumDeltaTime_ = 1.0f / 3.0f;
    float timeScale_ = 1.0f;
    int64_t frameCount_ = 0;
    int64_t fixedStepNumber_ = 0;
    bool inFixedStep_ = false;
};

}  // namespace engine
