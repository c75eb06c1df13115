/*
 * Runs each EnhancedCoroutine through a driver routine that this service starts.
 */
#include "core/CoroutineManager.h"

std::shared_ptr<EnhancedCoroutine> CoroutineManager::StartEnhancedCoroutine(engine::Routine routine) {
    auto c = std::make_shared<EnhancedCoroutine>(std::move(routine));
    c->driver = StartRoutine(EnhancedCoroutine::Driver(c));
    // A driver that has already ended by now must not leave the handle marked as running.
    if (!c->driver.IsRunning()) c->isRunning = false;
    return c;
}

void CoroutineManager::StopEnhancedCoroutine(EnhancedCoroutine* routine) {
    if (routine) routine->Stop();
}
