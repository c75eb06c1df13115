/*
 * Runs the emergency-meeting panel: a used meeting trigger opens it, it shows the local player's
 * remaining calls and cooldown, and a press raises InputCallMeetingEvent. The button comes from a
 * per-map template, which SetUpEmergencyButton instantiates at round start, or in Show if there is
 * none yet, and DestroyContent removes at round end and in the lobby. Show works out the count and
 * the interactable state, OnUpdate keeps that state current while the panel is visible, and a
 * dirty flag carries it to the ui::Button. Opening and closing also sets InputService's popup
 * flag.
 */
#include "hud/HUDGameEmergencyButton.h"

#include <cmath>

#include "core/CompositeFormat.h"
#include "core/Countdown.h"
#include "core/EventManager.h"
#include "core/TransformExtensions.h"
#include "core/audio/AudioManager.h"
#include "core/input/InputEvents.h"
#include "core/input/InputService.h"
#include "core/localization/LocalizationService.h"
#include "hud/MatchNetworkTime.h"
#include "match/GameMap.h"
#include "match/LocalPlayerView.h"
#include "match/GamePlayer.h"
#include "match/GameRunner.h"
#include "match/GameRunnerEvents.h"
#include "platform/engine/Engine.h"
#include "ui/PopupEvents.h"
#include "world/MeetingTriggerUsedEvent.h"

namespace {
template <class T>
T* Descendant(engine::Transform& root, const char* name) {
    engine::Transform* t = TransformExtensions::FindRecursive(&root, name);
    return t ? t->GetGameObject().GetComponent<T>() : nullptr;
}
}  // namespace

void HUDGameEmergencyButton::OnInit() {
    UIWidgetOf::OnInit();
    if (!emergencyContent) emergencyContent = GetTransform().Find("Content");
    // Texts placed on the panel itself serve until a map's content brings its own.
    if (!emergencyRemaningText) emergencyRemaningText = Descendant<ui::Text>(GetTransform(), "EmergencyRemaningText");
    if (!timerLabel) timerLabel = Descendant<ui::Text>(GetTransform(), "TimerLabel");
    // Each listener added here is removed in OnDestroy; keep the two lists in step.
    if (auto* events = EventManager::Instance()) {
        events->AddListener(this, &HUDGameEmergencyButton::OnHideAllPopups);
        events->AddListener(this, &HUDGameEmergencyButton::OnGameStateUpdated);
        events->AddListener(this, &HUDGameEmergencyButton::OnRoundStarted);
        events->AddListener(this, &HUDGameEmergencyButton::OnRoundEnded);
        events->AddListener(this, &HUDGameEmergencyButton::OnInputBack);
        events->AddListener(this, &HUDGameEmergencyButton::OnMeetingTriggerUsed);
    }
}

void HUDGameEmergencyButton::OnDestroy() {
    UIWidgetOf::OnDestroy();
    if (ui::Button* b = emergencyButton.Get(); b && clickListener_) b->onClick.RemoveListener(clickListener_);
    SetPopupOpen(false);
    if (!Singleton<EventManager>::HasInstance()) return;
    if (auto* events = EventManager::Instance()) {
        events->RemoveListener(this, &HUDGameEmergencyButton::OnHideAllPopups);
        events->RemoveListener(this, &HUDGameEmergencyButton::OnGameStateUpdated);
        events->RemoveListener(this, &HUDGameEmergencyButton::OnRoundStarted);
        events->RemoveListener(this, &HUDGameEmergencyButton::OnRoundEnded);
        events->RemoveListener(this, &HUDGameEmergencyButton::OnInputBack);
        events->RemoveListener(this, &HUDGameEmergencyButton::OnMeetingTriggerUsed);
    }
}

void HUDGameEmergencyButton::OnDisable() {
    // Disabling ends a call in progress and releases the popup flag, even if Hide never ran.
    isCallingMeeting = false;
    SetPopupOpen(false);
}

void HUDGameEmergencyButton::SetPopupOpen(bool open) {
    if (!Singleton<InputService>::HasInstance()) return;
    if (auto* input = InputService::Instance()) input->SetIsPopupOpen(open);
}

// The limit minus the local player's own calls: a limit of 2 with 1 call made leaves 1. A player
// without an entry has made none, and without a match the result is 0.
int HUDGameEmergencyButton::ComputeMeetingsRemaining() const {
    GameRunner* runner = GameRunner::Current();
    if (!runner) return 0;
    int remaining = runner->MeetingLimit();
    if (const LocalPlayerView local = LocalPlayerView::Current()) {
        auto it = runner->MeetingsCalled().find(local.Id());
        if (it != runner->MeetingsCalled().end()) remaining -= it->second;
    }
    return remaining;
}

// meetingAvailableAt is compared with match network time. A value of 0 means no cooldown, and so
// does having no local player.
bool HUDGameEmergencyButton::IsOnCooldown() const {
    const LocalPlayerView local = LocalPlayerView::Current();
    if (!local || local.Cooldowns().meetingAvailableAt == 0) return false;
    return MatchNetworkTime::Now() < local.Cooldowns().meetingAvailableAt;
}

// Reads the cached meetingsRemaning, so the count must be refreshed first, as Show does.
bool HUDGameEmergencyButton::ShouldBeInteractable() const {
    GameRunner* runner = GameRunner::Current();
    return runner && !IsOnCooldown() && meetingsRemaning >= 1 && runner->CurrentState() == GameState::InGame;
}

void HUDGameEmergencyButton::SetUpEmergencyButton() {
    GameRunner* runner = GameRunner::Current();
    if (!runner) return;
    GameMap* map = runner->LocalMap();
    const std::string sku = map && map->Data() ? map->Data()->sku : "";
    engine::Engine& e = GetEngine();
    const std::string path = StringFormat(kContentTemplate, sku);
    // Without a sku or a template for it, any content already in place stays untouched.
    if (sku.empty() || !e.HasTemplate(path)) return;
    // Also hides the panel if it was open, which is why Show calls this set-up before the base
    // Show.
    DestroyContent();
    engine::GameObject* content = e.Instantiate(path, emergencyContent ? emergencyContent.Get() : &GetTransform());
    if (!content) return;
    currentEmergencyContent = content;
    engine::Transform& t = content->GetTransform();
    emergencyButton = Descendant<ui::Button>(t, "Button");
    buttonImage = Descendant<ui::Image>(t, "Button");
    // The content's own texts replace those found in OnInit; where it has none, the earlier
    // reference stays.
    if (ui::Text* count = Descendant<ui::Text>(t, "EmergencyRemaningText")) emergencyRemaningText = count;
    if (ui::Text* timer = Descendant<ui::Text>(t, "TimerLabel")) timerLabel = timer;
    if (ui::Image* image = buttonImage.Get()) {
        // SetVFX edits this material later, and returns early while the image has none.
        auto material = outlineMaterial ? outlineMaterial->Instance() : std::make_shared<render::Material>();
        material->DisableKeyword(kBreathingOff);
        material->EnableKeyword(kBreathingOn);
        image->SetMaterial(material);
    }
    clickListener_ = 0;
    if (ui::Button* b = emergencyButton.Get()) {
        engine::Ref<HUDGameEmergencyButton> self(this);
        // The id is kept so that OnDestroy can detach the listener; 0 stands for none.
        clickListener_ = b->onClick.AddListener([self] {
            if (auto* w = self.Get()) w->OnTriggerButton();
        });
        // A new button takes the current state at once, since OnUpdate writes it only when the
        // flag is dirty.
        b->interactable = isInteractable;
    }
}

void HUDGameEmergencyButton::DestroyContent() {
    if (engine::GameObject* content = currentEmergencyContent.Get()) engine::Destroy(content);
    currentEmergencyContent.Reset();
    emergencyButton.Reset();
    buttonImage.Reset();
    clickListener_ = 0;
    // Without its button the panel must not stay open; Hide also releases the popup flag.
    if (IsVisible()) Hide(false);
}

void HUDGameEmergencyButton::SetVFX(bool state) {
    ui::Image* image = buttonImage.Get();
    if (!image || !image->Material()) return;
    render::Material& m = *image->Material();
    m.SetFloat("_BorderThickness", state ? 2.5f : 0.0f);
    // The two breathing keywords are opposites, so one is switched on as the other goes off.
    m.EnableKeyword(state ? kBreathingOn : kBreathingOff);
    m.DisableKeyword(state ? kBreathingOff : kBreathingOn);
    m.SetColor("_BorderColor", state ? enableColor : disableColor);
}

// Splits the time into whole minutes and the seconds left over: 75 gives 1 and 15.
std::string HUDGameEmergencyButton::TimerText(int seconds) {
    return StringFormat(TIMER_FORMAT, seconds / 60, seconds % 60);
}

void HUDGameEmergencyButton::SetTimeRemaning() {
    ui::Text* label = timerLabel.Get();
    if (!label) return;
    const LocalPlayerView local = LocalPlayerView::Current();
    const uint64_t now = MatchNetworkTime::Now();
    // An unset stamp of 0 is never later than now, so it shows TIMER_ZERO.
    if (local && now < local.Cooldowns().meetingAvailableAt) {
        const int seconds = Countdown::SecondsUntil(local.Cooldowns().meetingAvailableAt, now);
        label->SetText(TimerText(seconds));
    } else {
        label->SetText(TIMER_ZERO);
    }
}

void HUDGameEmergencyButton::RefreshCount() {
    if (ui::Text* t = emergencyRemaningText.Get()) t->SetText(TranslateOrKey(kCountKey, meetingsRemaning));
}

void HUDGameEmergencyButton::Show(bool skipAnimation) {
    if (!GameRunner::Current()) return;
    if (!currentEmergencyContent) SetUpEmergencyButton();
    UIWidgetOf::Show(skipAnimation);
    // Clears an earlier call, which would otherwise keep the button disabled on this opening.
    isCallingMeeting = false;
    meetingsRemaning = ComputeMeetingsRemaining();
    RefreshCount();
    isInteractable = ShouldBeInteractable();
    SetVFX(isInteractable);
    MarkDirty(HUDGameEmergencyButtonFlag::Button);
    SetPopupOpen(true);
}

void HUDGameEmergencyButton::Hide(bool skipAnimation) {
    // Read before the base hides the panel. Events call Hide even when the panel is closed, and
    // then the popup flag, which another popup may have set, must be left alone.
    const bool wasVisible = IsVisible();
    UIWidgetOf::Hide(skipAnimation);
    if (wasVisible) SetPopupOpen(false);
}

void HUDGameEmergencyButton::OnUpdate() {
    UIWidgetOf::OnUpdate();
    if (IsVisible()) {
        // Acting only on a change spares the material a write per frame; a cooldown that runs out
        // while the panel is open enables the button here.
        const bool wanted = ShouldBeInteractable() && !isCallingMeeting;
        if (wanted != isInteractable) {
            isInteractable = wanted;
            SetVFX(isInteractable);
            MarkDirty(HUDGameEmergencyButtonFlag::Button);
        }
        SetTimeRemaning();
    }
    // Outside the visibility test, so the state OnTriggerButton sets after hiding the panel can
    // still reach the button.
    if (IsDirty(HUDGameEmergencyButtonFlag::Button))
        if (ui::Button* b = emergencyButton.Get()) b->interactable = isInteractable;
    MarkClean();
}

void HUDGameEmergencyButton::OnTriggerButton() {
    GameRunner* runner = GameRunner::Current();
    // isCallingMeeting blocks a second press until Show or OnDisable resets it.
    if (!runner || !isInteractable || isCallingMeeting) return;
    // Counted again, because calls may have been recorded since the panel opened.
    meetingsRemaning = ComputeMeetingsRemaining();
    if (meetingsRemaning > 0) {
        isCallingMeeting = true;
        Hide(false);
        isInteractable = false;
        MarkDirty(HUDGameEmergencyButtonFlag::Button);
        RaiseEvent(InputCallMeetingEvent{});
    }
    // The sound also plays when no meetings are left; one map has a bell in place of the usual
    // button sound.
    if (AudioManager* audio = AudioManager::Instance())
        audio->Play(runner->MapId() == kBellMapId ? kBellSound : kButtonSound, AudioType::Effect, 1);
    RefreshCount();
}

void HUDGameEmergencyButton::OnHideAllPopups(const GameHideAllPopupsEvent&) { Hide(false); }

void HUDGameEmergencyButton::OnGameStateUpdated(const GameStateUpdatedEvent& e) {
    // Dropped in the lobby so that the next round builds the content for its own map.
    if (e.current == GameState::Lobby) DestroyContent();
    if (e.current == GameState::MeetingReport || e.current == GameState::MeetingEmergency ||
        e.current == GameState::Lobby)
        Hide(false);
}

void HUDGameEmergencyButton::OnRoundStarted(const GameRoundStartedEvent&) {
    SetUpEmergencyButton();
    // Still needed after the set-up, which can return before DestroyContent and leave an open
    // panel showing.
    if (IsVisible()) Hide(false);
}

void HUDGameEmergencyButton::OnRoundEnded(const GameRoundEndedEvent&) { DestroyContent(); }

void HUDGameEmergencyButton::OnInputBack(const InputBackEvent&) { Hide(false); }

void HUDGameEmergencyButton::OnMeetingTriggerUsed(const MeetingTriggerUsedEvent&) { Show(false); }
