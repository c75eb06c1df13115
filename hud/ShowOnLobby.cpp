/*
 * Switches a target object on when the game state enters the lobby and off when it leaves,
 * listening for state events from start until destruction.
 */
#include "hud/ShowOnLobby.h"

#include "core/EventManager.h"
#include "match/GameRunnerEvents.h"

void ShowOnLobby::OnStart() {
    if (auto* events = EventManager::Instance()) {
        events->AddListener(this, &ShowOnLobby::OnGameStateUpdated);
        listening_ = true;
    }
}

void ShowOnLobby::OnDestroy() {
    if (!listening_ || !Singleton<EventManager>::HasInstance()) return;
    if (auto* events = EventManager::Instance()) events->RemoveListener(this, &ShowOnLobby::OnGameStateUpdated);
}

void ShowOnLobby::OnGameStateUpdated(const GameStateUpdatedEvent& e) {
    engine::GameObject* target = targetObj.Get();
    if (!target) return;
    // A change between two states outside the lobby leaves the target as it is.
    if (e.current == GameState::Lobby)
        target->SetActive(true);
    else if (e.previous == GameState::Lobby)
        target->SetActive(false);
}
