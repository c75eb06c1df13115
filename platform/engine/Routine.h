#pragma once
// Routines: C++20 coroutines owned by a component and driven by the frame loop.
//
//   engine::Routine Blink(Light* l) {
//     for (;;) { l->Toggle(); co_await engine::Seconds{0.5f}; }
//   }
//   handle = component->StartRoutine(Blink(light));   // runs up to the first co_await now
//
// Awaitables: NextFrame, EndOfFrame, NextFixedStep, Seconds (scaled game time), RealSeconds
// (unscaled), Until (a predicate checked once per frame, from the next frame), and another
// Routine (runs nested; its waits are the caller's). A wait always resumes in a later frame (or
// fixed step) than the one it started in, even Seconds{0}. An exception ends the routine and is
// logged; one thrown by a nested routine reaches the awaiting routine first.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

namespace detail {
struct RoutineTask;
}

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        detail::RoutineTask* task = nullptr;
        std::coroutine_handle<> continuation;
        std::exception_ptr error;
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept;
    ~Routine();
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;

    bool Valid() const { return static_cast<bool>(handle_); }
    Handle Release() { return std::exchange(handle_, {}); }

    // co_await of a nested routine.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume();

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

// A started routine. Empty handles and handles of finished routines are fine to stop.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<detail::RoutineTask> task) : task_(std::move(task)) {}
    bool IsRunning() const;
    explicit operator bool() const { return IsRunning(); }
    bool operator==(const RoutineHandle& o) const {
        return !task_.owner_before(o.task_) && !o.task_.owner_before(task_);
    }
    const std::weak_ptr<detail::RoutineTask>& Task() const { return task_; }

private:
    std::weak_ptr<detail::RoutineTask> task_;
};

enum class WaitKind { NextFrame, EndOfFrame, NextFixedStep, ScaledSeconds, RealSeconds, Until };

namespace detail {
// Registers the wait of the routine owning h (implemented by the scheduler).
void RegisterWait(Routine::Handle h, WaitKind kind, double seconds, std::function<bool()> pred);
}  // namespace detail

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::RegisterWait(h, WaitKind::NextFrame, 0, {}); }
    void await_resume() const noexcept {}
};
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::RegisterWait(h, WaitKind::EndOfFrame, 0, {}); }
    void await_resume() const noexcept {}
};
struct NextFixedStep {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::RegisterWait(h, WaitKind::NextFixedStep, 0, {}); }
    void await_resume() const noexcept {}
};
// Scaled game time.
struct Seconds {
    float seconds = 0.0f;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::RegisterWait(h, WaitKind::ScaledSeconds, seconds, {}); }
    void await_resume() const noexcept {}
};
// Unscaled (real) time.
struct RealSeconds {
    float seconds = 0.0f;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::RegisterWait(h, WaitKind::RealSeconds, seconds, {}); }
    void await_resume() const noexcept {}
};
// Resumes in the first later frame whose check finds the predicate true.
struct Until {
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::RegisterWait(h, WaitKind::Until, 0, predicate); }
    void await_resume() const noexcept {}
};

}  // namespace engine
