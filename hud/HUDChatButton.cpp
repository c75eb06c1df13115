/*
 * Keeps one flag saying whether the chat may be opened, recomputed when the match state or the
 * local player's state changes, while OnUpdate applies it to the button and fades the group each
 * frame. A click is passed on as the enter key. The two listeners added in OnInit are removed in
 * OnDestroy.
 */
#include "hud/HUDChatButton.h"

#include "core/EventManager.h"
#include "core/input/InputService.h"
#include "hud/HUDAvailability.h"
#include "match/GamePlayer.h"
#include "match/LocalPlayerView.h"
#include "match/GamePlayerEvents.h"
#include "match/GameRunner.h"
#include "match/GameRunnerEvents.h"
#include "platform/engine/GameObject.h"

void HUDChatButton::OnInit() {
    UIComponent::OnInit();
    button = GetGameObject().GetComponent<ui::Button>();
    engine::Ref<HUDChatButton> self(this);
    if (ui::Button* b = button.Get())
        b->onClick.AddListener([self] {
            if (auto* s = self.Get()) s->OnTriggerInteraction();
        });
    if (auto* events = EventManager::Instance()) {
        events->AddListener(this, &HUDChatButton::OnGameStateUpdated);
        events->AddListener(this, &HUDChatButton::OnGamePlayerStateUpdated);
    }
}

void HUDChatButton::OnDestroy() {
    UIComponent::OnDestroy();
    // Checked before Instance() so teardown after the event manager has gone skips the removal.
    if (!Singleton<EventManager>::HasInstance()) return;
    if (auto* events = EventManager::Instance()) {
        events->RemoveListener(this, &HUDChatButton::OnGameStateUpdated);
        events->RemoveListener(this, &HUDChatButton::OnGamePlayerStateUpdated);
    }
}

void HUDChatButton::OnUpdate() {
    if (ui::Button* b = button.Get()) b->interactable = isInteractable;
    if (ui::CanvasGroup* g = GetCanvasGroup()) g->interactable = isInteractable;
    HUDAvailability::Fade(GetCanvasGroup(), isInteractable ? 1.0f : DISABLE_ALPHA_VALUE);
}

void HUDChatButton::OnTriggerInteraction() {
    if (auto* input = InputService::Instance()) input->TriggerEnterKey();
}

void HUDChatButton::Refresh() {
    GameRunner* runner = GameRunner::Current();
    // Without a runner the flag keeps its last value, which starts as true.
    if (!runner) return;
    const LocalPlayerView local = LocalPlayerView::Current();
    // During play a missing local player counts as alive, so the button stays off.
    isInteractable = runner->CurrentState() != GameState::InGame || (local && local.IsDead());
}

void HUDChatButton::OnGameStateUpdated(const GameStateUpdatedEvent&) { Refresh(); }

void HUDChatButton::OnGamePlayerStateUpdated(const GameLocalPlayerStateUpdatedEvent&) { Refresh(); }
