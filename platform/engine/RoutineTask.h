#pragma once
// Scheduler state of one started routine (engine internal).
#include <coroutine>
#include <cstdint>
#include <functional>

#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace engine {
class Engine;
class Component;
}  // namespace engine

namespace engine::detail {

struct RoutineTask {
    Engine* engine = nullptr;
    const Component* owner = nullptr;
    Routine::Handle root;
    std::coroutine_handle<> leaf;
    WaitKind kind = WaitKind::NextFrame;
    double deadline = 0.0;
    int64_t mark = 0;  // frame, fixed step or end-of-frame count at registration
    std::function<bool()> predicate;
    bool done = false;
    bool stopped = false;
    int running = 0;

    ~RoutineTask() {
        if (root) root.destroy();
    }
};

}  // namespace engine::detail
