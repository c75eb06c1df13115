/*
 * Recomputes whether the trigger is usable on each match state event: the state must be InGame and
 * the local mode must support the feature. Listening alone does not make it usable; that waits for
 * the next event.
 */
#include "world/LocalMapStateTrigger.h"

#include "core/EventManager.h"
#include "match/GameRunner.h"
#include "match/GameRunnerEvents.h"
#include "match/IModeHandler.h"

void LocalMapStateTrigger::ListenToState() {
    if (listening_) return;
    if (auto* events = EventManager::Instance()) {
        events->AddListener(this, &LocalMapStateTrigger::OnStateUpdated);
        listening_ = true;
    }
}

void LocalMapStateTrigger::OnStateUpdated(const GameStateUpdatedEvent& e) {
    auto* runner = GameRunner::Current();
    const IModeHandler* handler = runner ? runner->LocalModeHandler() : nullptr;
    // Without a runner or a mode handler the trigger is switched off.
    SetIsInteractable(handler && IsSupportedBy(*handler) && e.current == GameState::InGame);
}

void LocalMapStateTrigger::OnDestroy() {
    LocalMapTrigger::OnDestroy();
    if (listening_ && Singleton<EventManager>::HasInstance())
        if (auto* events = EventManager::Instance())
            events->RemoveListener(this, &LocalMapStateTrigger::OnStateUpdated);
    listening_ = false;
}
