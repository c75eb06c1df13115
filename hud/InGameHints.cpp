/*
 * Decides when the tutorials apply and remembers the finished ones. OnInit copies the stored mark
 * into hasSeenTutorial, which ShouldShow then reads, and OnCompleted, which skipping calls too,
 * sets both the copy and the stored key. Game events end a running tutorial through
 * StartForceHide, which calls neither hook and so leaves it unseen and able to show again.
 */
#include "hud/InGameHints.h"

#include "core/EventManager.h"
#include "core/StorageManager.h"
#include "match/GamePlayer.h"
#include "match/LocalPlayerView.h"
#include "match/GameRunner.h"
#include "match/GameRunnerEvents.h"

// Tests only that the key exists, not its value; with no storage manager the answer is false and
// Store does nothing.
bool SeenHints::Has(const std::string& key) {
    auto* storage = StorageManager::Instance();
    return storage && storage->Has(key);
}

void SeenHints::Store(const std::string& key) {
    if (auto* storage = StorageManager::Instance()) storage->SetBool(key, true);
}

void InGameHints::OnInit() {
    HintSystem::OnInit();
    if (auto* events = EventManager::Instance()) events->AddListener(this, &InGameHints::OnGameStateUpdate);
    hasSeenTutorial = SeenHints::Has(Key());
}

void InGameHints::OnDestroy() {
    HintSystem::OnDestroy();
    if (!Singleton<EventManager>::HasInstance()) return;
    if (auto* events = EventManager::Instance()) events->RemoveListener(this, &InGameHints::OnGameStateUpdate);
}

void InGameHints::OnGameStateUpdate(const GameStateUpdatedEvent& e) {
    if (IsVisible() && e.current != GameState::InGame) StartForceHide();
}

void InGameHints::OnCompleted() {
    hasSeenTutorial = true;
    SeenHints::Store(Key());
}

// turncloak is the role wanted: while the tutorial is unseen, Applies(GameMode::Core, false) is
// true for a non-Turncloak in a running Core game and false for a Turncloak there.
bool InGameHints::Applies(GameMode mode, bool turncloak) const {
    if (hasSeenTutorial) return false;
    GameRunner* runner = GameRunner::Current();
    const LocalPlayerView local = LocalPlayerView::Current();
    return local && runner->Mode() == mode && runner->CurrentState() == GameState::InGame &&
           local.IsTurncloak() == turncloak;
}

void HideAndSeekCrewMemberHints::OnInit() {
    // Must come before the base OnInit, which calls Key() to read the seen mark, and Key() depends
    // on tasksReveled.
    if (GameRunner* runner = GameRunner::Current()) tasksReveled = runner->ShouldRevealTasks();
    InGameHints::OnInit();
    if (auto* events = EventManager::Instance())
        events->AddListener(this, &HideAndSeekCrewMemberHints::OnGameConfigUpdated);
}

void HideAndSeekCrewMemberHints::OnDestroy() {
    InGameHints::OnDestroy();
    if (!Singleton<EventManager>::HasInstance()) return;
    if (auto* events = EventManager::Instance())
        events->RemoveListener(this, &HideAndSeekCrewMemberHints::OnGameConfigUpdated);
}

void HideAndSeekCrewMemberHints::OnGameConfigUpdated(const GameConfigUpdatedEvent& e) {
    tasksReveled = e.shouldRevealTasks;
    // The new setting may select the other key, so the mark is read again: finishing the
    // revealed-tasks tutorial does not mark the hidden-tasks one as seen.
    hasSeenTutorial = SeenHints::Has(Key());
}

void LobbyHints::OnInit() {
    HintSystem::OnInit();
    if (auto* events = EventManager::Instance()) {
        events->AddListener(this, &LobbyHints::OnGameRoundStarting);
        events->AddListener(this, &LobbyHints::OnGameStateUpdate);
    }
    hasSeenTutorial = SeenHints::Has(KEY);
}

void LobbyHints::OnDestroy() {
    HintSystem::OnDestroy();
    if (!Singleton<EventManager>::HasInstance()) return;
    if (auto* events = EventManager::Instance()) {
        events->RemoveListener(this, &LobbyHints::OnGameRoundStarting);
        events->RemoveListener(this, &LobbyHints::OnGameStateUpdate);
    }
}

bool LobbyHints::ShouldShow() const {
    if (hasSeenTutorial || isRoundStarting) return false;
    GameRunner* runner = GameRunner::Current();
    const LocalPlayerView local = LocalPlayerView::Current();
    if (!local) return false;
    const GameMode mode = runner->Mode();
    return (mode == GameMode::Core || mode == GameMode::HideAndSeek) && runner->CurrentState() == GameState::Lobby &&
           !local.IsLeader();
}

void LobbyHints::OnGameRoundStarting(const GameRoundStartingEvent&) {
    // Blocks ShouldShow while the state still reads Lobby; without it the service could show the
    // tutorial again at its next check.
    isRoundStarting = true;
    if (IsVisible()) StartForceHide();
}

void LobbyHints::OnGameStateUpdate(const GameStateUpdatedEvent& e) {
    // Back in the lobby, the tutorial may apply again if it is still unseen.
    if (e.current == GameState::Lobby) isRoundStarting = false;
}

void LobbyHints::OnCompleted() {
    hasSeenTutorial = true;
    SeenHints::Store(KEY);
}
