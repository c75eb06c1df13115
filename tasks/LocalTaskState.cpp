/*
 * Counts a step's wait down in game time: 30 s begun at 100 leaves 18 at 112.
 */
#include "tasks/LocalTaskState.h"

#include <algorithm>

#include "platform/engine/Engine.h"

float LocalTaskState::GetRemainingGlobalWaitTime() const {
    auto* e = engine::Engine::CurrentOrNull();
    const float now = e ? e->GetTime().GameTime() : 0.0f;
    return std::max(0.0f, globalWaitTime - (now - globalWaitStartedAt));
}
