/*
 * Hosts a wrapped routine inside a driver routine whose shared pointer parameter keeps the owning
 * object alive for as long as the driver's frame exists.
 */
#include "core/EnhancedCoroutine.h"

#include "core/CoroutineManager.h"

EnhancedCoroutine::EnhancedCoroutine(engine::Routine routine) : enumerator(std::move(routine)) {}

engine::Routine EnhancedCoroutine::Driver(std::shared_ptr<EnhancedCoroutine> self) {
    co_await engine::NextFrame{};
    // A Stop() during the waiting frame clears isRunning, so the wrapped routine is never entered.
    if (self->isRunning && self->enumerator.Valid()) co_await self->enumerator;
    self->isRunning = false;
}

void EnhancedCoroutine::Stop() {
    isRunning = false;
    if (CoroutineManager::HasInstance())
        if (CoroutineManager* m = CoroutineManager::Instance()) m->StopRoutine(driver);
}
