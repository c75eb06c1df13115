#include "hud/HUDGameEmergencyButton.h"

#include "core/EventManager.h"
#include "core/input/InputEvents.h"
#include "core/input/InputService.h"
#include "hud/MatchNetworkTime.h"
#include "match/GamePlayer.h"
#include "match/GameRunner.h"
#include "match/GameRunnerEvents.h"
#include "ui/PopupEvents.h"

void HUDGameEmergencyButton::OnInit() {
    UIWidgetOf::OnInit();
    if (auto* events = EventManager::Instance()) {
        events->AddListener(this, &HUDGameEmergencyButton::OnHideAllPopups);
        events->AddListener(this, &HUDGameEmergencyButton::OnGameStateUpdated);
        events->AddListener(this, &HUDGameEmergencyButton::OnInputBack);
    }
}

void HUDGameEmergencyButton::OnDestroy() {
    UIWidgetOf::OnDestroy();
    if (ui::Button* b = button.Get(); b && clickListener_) b->onClick.RemoveListener(clickListener_);
    if (Singleton<InputService>::HasInstance())
        if (auto* input = InputService::Instance()) input->SetIsPopupOpen(false);
    if (!Singleton<EventManager>::HasInstance()) return;
    if (auto* events = EventManager::Instance()) {
        events->RemoveListener(this, &HUDGameEmergencyButton::OnHideAllPopups);
        events->RemoveListener(this, &HUDGameEmergencyButton::OnGameStateUpdated);
        events->RemoveListener(this, &HUDGameEmergencyButton::OnInputBack);
    }
}

int HUDGameEmergencyButton::ComputeMeetingsRemaining() const {
    GameRunner* runner = GameRunner::Current();
    if (!runner) return 0;
    int remaining = runner->MeetingLimit();
    if (GamePlayer* local = runner->LocalPlayer()) {
        auto it = runner->MeetingsCalled().find(local->id);
        if (it != runner->MeetingsCalled().end()) remaining -= it->second;
    }
    return remaining;
}

bool HUDGameEmergencyButton::IsOnCooldown() const {
    GameRunner* runner = GameRunner::Current();
    GamePlayer* local = runner ? runner->LocalPlayer() : nullptr;
    if (!local || local->meetingAvailableAt == 0) return false;
    return MatchNetworkTime::Now() < local->meetingAvailableAt;
}

bool HUDGameEmergencyButton::ShouldBeInteractable() const {
    GameRunner* runner = GameRunner::Current();
    return runner && !IsOnCooldown() && meetingsRemaning >= 1 && runner->CurrentState() == GameState::InGame;
}

void HUDGameEmergencyButton::Show(bool skipAnimation) {
    if (!GameRunner::Current()) return;
    if (ui::Button* b = button.Get(); b && !clickListener_) {
        engine::Ref<HUDGameEmergencyButton> self(this);
        clickListener_ = b->onClick.AddListener([self] {
            if (auto* w = self.Get()) w->OnTriggerButton();
        });
    }
    UIWidgetOf::Show(skipAnimation);
    isCallingMeeting = false;
    meetingsRemaning = ComputeMeetingsRemaining();
    isInteractable = ShouldBeInteractable();
    MarkDirty(HUDGameEmergencyButtonFlag::Button);
    if (auto* input = InputService::Instance()) input->SetIsPopupOpen(true);
}

void HUDGameEmergencyButton::Hide(bool skipAnimation) {
    const bool wasVisible = IsVisible();
    UIWidgetOf::Hide(skipAnimation);
    if (wasVisible && Singleton<InputService>::HasInstance())
        if (auto* input = InputService::Instance()) input->SetIsPopupOpen(false);
}

void HUDGameEmergencyButton::OnUpdate() {
    UIWidgetOf::OnUpdate();
    if (IsVisible()) {
        const bool wanted = ShouldBeInteractable() && !isCallingMeeting;
        if (wanted != isInteractable) {
            isInteractable = wanted;
            MarkDirty(HUDGameEmergencyButtonFlag::Button);
        }
    }
    if (IsDirty(HUDGameEmergencyButtonFlag::Button))
        if (ui::Button* b = button.Get()) b->interactable = isInteractable;
    MarkClean();
}

void HUDGameEmergencyButton::OnTriggerButton() {
    if (!GameRunner::Current() || !isInteractable || isCallingMeeting) return;
    meetingsRemaning = ComputeMeetingsRemaining();
    if (meetingsRemaning <= 0) return;
    isCallingMeeting = true;
    Hide(false);
    isInteractable = false;
    MarkDirty(HUDGameEmergencyButtonFlag::Button);
    InputCallMeetingEvent e;
    RaiseEvent(e);
}

void HUDGameEmergencyButton::OnHideAllPopups(const GameHideAllPopupsEvent&) { Hide(false); }

void HUDGameEmergencyButton::OnGameStateUpdated(const GameStateUpdatedEvent& e) {
    if (e.current == GameState::MeetingReport || e.current == GameState::MeetingEmergency || e.current == GameState::Lobby)
        Hide(false);
}

void HUDGameEmergencyButton::OnInputBack(const InputBackEvent&) { Hide(false); }
