/*
 * Sets its object's active state once from the current runner at creation, then again from every
 * mode event it receives.
 */
#include "fishing/FishingModeGroup.h"

#include "core/EventManager.h"
#include "match/GameRunner.h"
#include "match/GameRunnerEvents.h"
#include "platform/engine/GameObject.h"

void FishingModeGroup::OnCreate() {
    if (auto* events = EventManager::Instance()) events->AddListener(this, &FishingModeGroup::OnModeUpdated);
    auto* runner = GameRunner::Current();
    // With no runner yet, the group starts inactive.
    GetGameObject().SetActive(runner && runner->Mode() == GameMode::Fishing);
}

void FishingModeGroup::OnDestroy() {
    // Checked first so that teardown does not call Instance() when no event manager exists.
    if (!Singleton<EventManager>::HasInstance()) return;
    if (auto* events = EventManager::Instance()) events->RemoveListener(this, &FishingModeGroup::OnModeUpdated);
}

void FishingModeGroup::OnModeUpdated(const GameModeUpdatedEvent& e) {
    GetGameObject().SetActive(e.current == GameMode::Fishing);
}
