/*
 * Gates the hints on a stored flag and on the runner's mode and state. The flag is read once at
 * init and kept in memory, so ShouldShow never goes to storage. Completion sets both copies, while
 * the mode handler sets neither.
 */
#include "fishing/FishingModeHints.h"

#include "core/EventManager.h"
#include "core/StorageKeys.h"
#include "core/StorageManager.h"
#include "match/GameRunner.h"
#include "match/GameRunnerEvents.h"

void FishingModeHints::OnInit() {
    HintSystem::OnInit();
    if (auto* events = EventManager::Instance()) events->AddListener(this, &FishingModeHints::OnGameModeUpdated);
    auto* storage = StorageManager::Instance();
    // The key's presence alone counts, not its value; without storage the tutorial counts as
    // unseen.
    hasSeenTutorial = storage && storage->Has(StorageKeys::SeenHintsFishing);
}

void FishingModeHints::OnDestroy() {
    HintSystem::OnDestroy();
    if (!Singleton<EventManager>::HasInstance()) return;
    if (auto* events = EventManager::Instance()) events->RemoveListener(this, &FishingModeHints::OnGameModeUpdated);
}

bool FishingModeHints::ShouldShow() const {
    if (hasSeenTutorial) return false;
    auto* runner = GameRunner::Current();
    return runner && runner->Mode() == GameMode::Fishing && runner->CurrentState() == GameState::Lobby;
}

void FishingModeHints::OnCompleted() {
    // Set before storage is tried, so the hints stay off even when there is none.
    hasSeenTutorial = true;
    if (auto* storage = StorageManager::Instance()) storage->SetBool(StorageKeys::SeenHintsFishing, true);
}

void FishingModeHints::OnGameModeUpdated(const GameModeUpdatedEvent& e) {
    if (IsVisible() && e.current != GameMode::Fishing) StartForceHide();
}
