#pragma once
// A stoppable routine for plain objects, hosted on the CoroutineManager. The wrapped routine
// first runs one frame after creation; Stop() means it is never advanced again.
#include <memory>

#include "platform/engine/Routine.h"

class EnhancedCoroutine : public std::enable_shared_from_this<EnhancedCoroutine> {
public:
    // Use CoroutineManager::StartEnhancedCoroutine.
    EnhancedCoroutine(engine::Routine routine);
    void Stop();
    bool IsRunning() const { return isRunning; }

private:
    friend class CoroutineManager;
    static engine::Routine Driver(std::shared_ptr<EnhancedCoroutine> self);
    engine::Routine enumerator;
    bool isRunning = true;
    engine::RoutineHandle driver;
};
