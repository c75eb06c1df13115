/*
 * Runs nested coroutines by handing control straight from one frame to another: awaiting starts
 * the child, and the child's end resumes its parent.
 */
#include "platform/engine/Routine.h"

#include "platform/engine/RoutineTask.h"

namespace engine {

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    auto& p = h.promise();
    // Tested first because a child carries its parent's task too; only a routine without a
    // continuation marks the task done.
    if (p.continuation) return p.continuation;
    if (p.task) p.task->done = true;
    return std::noop_coroutine();
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(o.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
    handle_.promise().task = parent.promise().task;
    handle_.promise().continuation = parent;
    return handle_;
}

void Routine::await_resume() {
    // Raises the child's stored exception inside the awaiting parent.
    if (handle_ && handle_.promise().error) std::rethrow_exception(handle_.promise().error);
}

bool RoutineHandle::IsRunning() const {
    // An expired task counts as not running.
    auto t = task_.lock();
    return t && !t->done && !t->stopped;
}

}  // namespace engine
