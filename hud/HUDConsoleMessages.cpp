/*
 * Turns players arriving and leaving into console messages. A join is announced by a routine that
 * waits for the player's configuration; the routines are kept by player id, so a player who leaves
 * early has the pending announcement stopped.
 */
#include "hud/HUDConsoleMessages.h"

#include "core/EventManager.h"
#include "core/localization/LocalizationService.h"
#include "match/GamePlayer.h"
#include "match/GamePlayerEvents.h"
#include "match/GameRunner.h"
#include "platform/engine/Engine.h"
#include "ui/PopupMessageService.h"

namespace {
float GameTime() { return engine::Engine::Current().GetTime().GameTime(); }
}  // namespace

void HUDConsoleMessages::OnStart() {
    if (auto* events = EventManager::Instance()) {
        events->AddListener(this, &HUDConsoleMessages::OnPlayerFound);
        events->AddListener(this, &HUDConsoleMessages::OnPlayerGone);
    }
}

void HUDConsoleMessages::OnDestroy() {
    // Checked before Instance(), so nothing is unregistered once the manager is gone.
    if (!Singleton<EventManager>::HasInstance()) return;
    if (auto* events = EventManager::Instance()) {
        events->RemoveListener(this, &HUDConsoleMessages::OnPlayerFound);
        events->RemoveListener(this, &HUDConsoleMessages::OnPlayerGone);
    }
}

void HUDConsoleMessages::OnPlayerFound(const GamePlayerFoundEvent& e) {
    if (!e.player) return;
    if (e.player->isOwner) joinedAt = GameTime();
    // Finding the local player starts the clock, and players found in the first second count as
    // already present. With joinedAt 10.0, one found at 10.4 is silent and one at 11.2 is
    // announced; the local player, at zero elapsed, is silent too.
    if (joinedAt == 0.0f || GameTime() - joinedAt < 1.0f) return;
    playerConnectionCoroutines[e.player->id] = StartRoutine(AnnounceJoin(e.player, e.player->id));
}

engine::Routine HUDConsoleMessages::AnnounceJoin(engine::Ref<GamePlayer> player, uint8_t id) {
    while (player.Get() && !player->hasUpdatedConfig) co_await engine::NextFrame{};
    GamePlayer* p = player.Get();
    if (!p) co_return;
    if (auto* messages = PopupMessageService::Instance())
        messages->ShowConsoleMessage(TranslateOrKey("player_connected_message", p->name), {0, 0, 0, 0});
    playerConnectionCoroutines.erase(id);
}

void HUDConsoleMessages::OnPlayerGone(const GamePlayerGoneEvent& e) {
    if (!e.player) return;
    // Done before the mode and state checks, so the routine is stopped even where no leaving
    // message is shown.
    if (auto it = playerConnectionCoroutines.find(e.player->id); it != playerConnectionCoroutines.end()) {
        StopRoutine(it->second);
        playerConnectionCoroutines.erase(it);
    }
    GameRunner* runner = GameRunner::Current();
    if (!runner || runner->Mode() == GameMode::Fishing || runner->CurrentState() != GameState::Lobby) return;
    const std::string name = e.player->name.empty() ? "Guest" : e.player->name;
    if (auto* messages = PopupMessageService::Instance())
        messages->ShowConsoleMessage(TranslateOrKey("player_disconnected_message", name), {1, 0, 0, 1});
}
