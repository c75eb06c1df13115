/*
 * Turns callbacks into coroutines that wait for a point in the frame loop and then call them. The
 * public methods check the callback, then start the matching routine on this component, whose
 * handle can be passed to Stop. The throttled loops differ from the rest: they call first and wait
 * only between slices. RateLimit stands apart, starting no routine and just comparing game time
 * with a stored time per name.
 */
#include "core/TimeManager.h"

#include "core/Logger.h"
#include "platform/engine/Stopwatch.h"

namespace {

// These routines take their callbacks by value so that the coroutine owns them; a reference could
// dangle by the time the wait ends.
engine::Routine DeferRoutine(std::function<void()> callback) {
    co_await engine::EndOfFrame{};
    callback();
}

engine::Routine DeferFixedRoutine(std::function<void()> callback) {
    co_await engine::NextFixedStep{};
    callback();
}

engine::Routine DelayRoutine(std::function<void()> callback, float delay) {
    co_await engine::Seconds{delay};
    callback();
}

engine::Routine DelayUntilRoutine(std::function<void()> callback, std::function<bool()> condition) {
    // A named awaiter: GCC 12 destroys a non-trivial temporary in a co_await expression twice.
    engine::Until until{std::move(condition)};
    co_await until;
    callback();
}

engine::Routine ThrottledByTime(int total, float timePerFrame, std::function<void(int)> callback,
                                std::function<double()> clock) {
    engine::Stopwatch stopwatch(std::move(clock));
    stopwatch.Start();
    for (int i = 0; i < total; ++i) {
        callback(i);
        // The time is checked after each call, so a slice handles at least one index even if that
        // call alone overruns. With timePerFrame 0 this means one index per frame. The last index
        // skips the wait, letting the routine end at once.
        if (i != total - 1 && static_cast<float>(stopwatch.ElapsedMilliseconds()) / 1000.0f >= timePerFrame) {
            co_await engine::EndOfFrame{};
            // Restarted after the wait, so time spent on the rest of the frame doesn't count
            // against the new slice.
            stopwatch.Restart();
        }
    }
    stopwatch.Stop();
}

// With total 5 and countPerFrame 2 the slices are 0 1, then 2 3, then 4. A total of 0 or less
// calls nothing.
engine::Routine ThrottledByCount(int total, int countPerFrame, std::function<void(int)> callback) {
    int count = 0;
    for (int i = 0; i < total; ++i) {
        callback(i);
        ++count;
        if (i != total - 1 && count >= countPerFrame) {
            co_await engine::EndOfFrame{};
            count = 0;
        }
    }
}

}  // namespace

engine::RoutineHandle TimeManager::Defer(std::function<void()> callback) {
    if (!callback) return {};
    return StartRoutine(DeferRoutine(std::move(callback)));
}

engine::RoutineHandle TimeManager::DeferFixedUpdate(std::function<void()> callback) {
    if (!callback) return {};
    return StartRoutine(DeferFixedRoutine(std::move(callback)));
}

engine::RoutineHandle TimeManager::Delay(std::function<void()> callback, float delay) {
    if (!callback) return {};
    return StartRoutine(DelayRoutine(std::move(callback), delay));
}

engine::RoutineHandle TimeManager::DelayUntil(std::function<void()> callback, std::function<bool()> waitCondition) {
    if (!callback) return {};
    return StartRoutine(DelayUntilRoutine(std::move(callback), std::move(waitCondition)));
}

engine::RoutineHandle TimeManager::ProcessThrottledByTime(int total, float timePerFrame,
                                                          std::function<void(int)> callback) {
    if (!callback) {
        Logger::Error("ProcessThrottledByTime needs a callback");
        return {};
    }
    // Time is measured on the engine's clock, so the slices follow whatever clock the engine runs
    // on.
    return StartRoutine(ThrottledByTime(total, timePerFrame, std::move(callback), GetEngine().Clock()));
}

engine::RoutineHandle TimeManager::ProcessThrottledByCount(int total, int countPerFrame,
                                                           std::function<void(int)> callback) {
    if (!callback) {
        Logger::Error("ProcessThrottledByCount needs a callback");
        return {};
    }
    // A count below 1 is treated as one index per slice.
    return StartRoutine(ThrottledByCount(total, countPerFrame < 1 ? 1 : countPerFrame, std::move(callback)));
}

void TimeManager::Stop(const engine::RoutineHandle& handle) { StopRoutine(handle); }

bool TimeManager::RateLimit(const std::string& name, float throttleFor) {
    // A new name starts at time 0 and so may fire right away; a known name keeps its stored time.
    auto [it, inserted] = rateLimits.try_emplace(name, 0.0f);
    float now = GetEngine().GetTime().GameTime();
    // A refused call leaves the stored time alone, so repeated tries don't lengthen the wait.
    // Fired at 10 with throttleFor 2, a name is refused until 12 and passes at exactly 12.
    if (it->second > now) return false;
    it->second = now + throttleFor;
    return true;
}
