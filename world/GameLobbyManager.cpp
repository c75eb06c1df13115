/*
 * Swaps the lobby object under this component's transform when a map event arrives, ignoring
 * events without a map or its data. OnCreate subscribes and OnDestroy unsubscribes, with
 * listening_ recording whether there was an event manager to subscribe to. LoadLobby can also be
 * called directly.
 */
#include "world/GameLobbyManager.h"

#include "core/CompositeFormat.h"
#include "core/EventManager.h"
#include "match/GameMap.h"
#include "match/GameMapEvents.h"
#include "match/GameRunner.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

void GameLobbyManager::OnCreate() {
    if (auto* events = EventManager::Instance()) {
        events->AddListener(this, &GameLobbyManager::OnMapUpdated);
        listening_ = true;
    }
}

void GameLobbyManager::OnDestroy() {
    if (listening_ && Singleton<EventManager>::HasInstance())
        if (auto* events = EventManager::Instance()) events->RemoveListener(this, &GameLobbyManager::OnMapUpdated);
    listening_ = false;
}

void GameLobbyManager::OnMapUpdated(const GameMapUpdatedEvent& e) {
    if (e.map && e.map->Data()) LoadLobby(e.map->Data()->sku);
}

void GameLobbyManager::LoadLobby(const std::string& mapSku) {
    if (mapSku.empty()) return;
    if (auto* runner = GameRunner::Current())
        if (runner->Mode() == GameMode::Fishing || runner->Mode() == GameMode::Hangout) return;
    // The checks above come first so that an empty sku or an excluded mode leaves the present
    // lobby standing. From here on it is removed, even if the new map has no template.
    if (auto* old = currentLobby.Get()) engine::Destroy(old);
    currentLobby.Reset();
    const std::string path = kLobbyFolder + mapSku;
    // A map without a decoration keeps an empty lobby.
    if (!GetEngine().HasTemplate(path)) return;
    if (auto* lobby = GetEngine().Instantiate(path, &GetTransform())) {
        lobby->SetName(StringFormat("<lobby>{0}", mapSku));
        currentLobby = lobby;
    }
}
