/*
 * Listens for a round's end and for the next round's start. The end stores the outcome flags and
 * queues the screen; the start refreshes the players from the runner and hides it again.
 */
#include "hud/MatchResultWidget.h"

#include "core/EventManager.h"
#include "match/GameClient.h"
#include "match/GameRunnerEvents.h"

void MatchResultWidget::OnInit() {
    MatchWidget::OnInit();
    if (auto* events = EventManager::Instance()) {
        events->AddListener(this, &MatchResultWidget::OnRoundStarted);
        // The private forwarder calls the virtual OnMatchEnd, so a derived screen's override
        // handles the event through this one registration.
        events->AddListener(this, &MatchResultWidget::HandleMatchEnd);
    }
}

void MatchResultWidget::OnDestroy() {
    MatchWidget::OnDestroy();
    if (!Singleton<EventManager>::HasInstance()) return;
    if (auto* events = EventManager::Instance()) {
        events->RemoveListener(this, &MatchResultWidget::OnRoundStarted);
        events->RemoveListener(this, &MatchResultWidget::HandleMatchEnd);
    }
}

void MatchResultWidget::OnMatchEnd(const GameRoundEndedEvent& e) {
    if (!ShouldShow()) return;
    playersToShow = static_cast<int>(e.playerIds.size());
    didTurncloaksWin = e.didTurncloaksWin;
    didJesterWin = e.didJesterWin;
    Queue(0.5f);
}

void MatchResultWidget::OnRoundStarted(const GameRoundStartedEvent&) {
    TakeRunnerPlayers();
    Hide(false);
}

void MatchResultWidget::ReturnToMenu() {
    if (auto* client = GameClient::Instance()) client->Disconnect();
    Hide(false);
}
