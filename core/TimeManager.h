#pragma once
// Schedules work on the frame loop for code without a component of its own. Every call starts a
// routine on the TimeManager's component and returns its handle (good only for Stop). None
// calls back inside the call except the throttled loops, whose first slice runs in it. An empty
// callback is skipped. An exception thrown by a callback ends that routine only (logged).
#include <functional>
#include <string>
#include <unordered_map>

#include "core/Singleton.h"
#include "platform/engine/Routine.h"

class TimeManager : public Singleton<TimeManager> {
public:
    // At the end of the current frame (after rendering).
    engine::RoutineHandle Defer(std::function<void()> callback);
    // After the next fixed step.
    engine::RoutineHandle DeferFixedUpdate(std::function<void()> callback);
    // After delay seconds of game time; 0 still waits for the next frame.
    engine::RoutineHandle Delay(std::function<void()> callback, float delay);
    // The first frame (after this one) whose check finds waitCondition true.
    engine::RoutineHandle DelayUntil(std::function<void()> callback, std::function<bool()> waitCondition);
    // callback(0 .. total-1) in order; after an index (not the last) once at least timePerFrame
    // seconds (whole milliseconds of the engine clock) passed in this slice, waits for the end of
    // the frame.
    engine::RoutineHandle ProcessThrottledByTime(int total, float timePerFrame, std::function<void(int)> callback);
    // callback(0 .. total-1) in order, countPerFrame per slice, slices at the end of each frame.
    engine::RoutineHandle ProcessThrottledByCount(int total, int countPerFrame, std::function<void(int)> callback);
    // The callback is never called once stopped.
    void Stop(const engine::RoutineHandle& handle);
    // True (and arms name for throttleFor seconds of game time) when name may fire now.
    bool RateLimit(const std::string& name, float throttleFor);

private:
    std::unordered_map<std::string, float> rateLimits;
};
