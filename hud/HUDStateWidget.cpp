/*
 * Shows or hides a panel by match state. The bus listeners forward to virtual handlers, so a
 * derived panel can override either one, and OnStart feeds the current state to the same handler
 * for a panel created after the last change was sent.
 */
#include "hud/HUDStateWidget.h"

#include <algorithm>

#include "core/EventManager.h"
#include "match/GameRunner.h"
#include "match/GameRunnerEvents.h"
#include "ui/PopupEvents.h"

void HUDStateWidget::OnInit() {
    UIComponent::OnInit();
    if (auto* events = EventManager::Instance()) {
        events->AddListener(this, &HUDStateWidget::HideAllPopupsListener);
        events->AddListener(this, &HUDStateWidget::StateUpdatedListener);
    }
}

void HUDStateWidget::OnStart() {
    GameStateUpdatedEvent replay;
    if (GameRunner::Current()) {
        replay.previous = GameRunner::Current()->CurrentState();
        replay.current = replay.previous;
    }
    OnGameStateUpdated(replay);
}

void HUDStateWidget::OnDestroy() {
    UIComponent::OnDestroy();
    if (!Singleton<EventManager>::HasInstance()) return;
    if (auto* events = EventManager::Instance()) {
        events->RemoveListener(this, &HUDStateWidget::HideAllPopupsListener);
        events->RemoveListener(this, &HUDStateWidget::StateUpdatedListener);
    }
}

void HUDStateWidget::OnGameStateUpdated(const GameStateUpdatedEvent& e) {
    const bool wanted = std::find(visibleFor.begin(), visibleFor.end(), e.current) != visibleFor.end();
    // Equal states are what the OnStart replay sends, so the panel then takes its place without
    // animation.
    const bool skip = e.previous == e.current;
    // The visibility tests keep a move between two listed states from showing the panel again.
    if (wanted && !IsVisible())
        Show(skip);
    else if (!wanted && IsVisible())
        Hide(skip);
}

void HUDStateWidget::OnGameHideAllPopups(const GameHideAllPopupsEvent&) {
    if (IsVisible()) Hide(false);
}
