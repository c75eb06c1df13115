/*
 * Keeps the lobby panel in step with the match by polling the runner every frame, while events
 * handle the friends badge and the outcome of a start request. OnUpdate derives the player count,
 * the search line, the start area and the share code from the runner, and feeds the countdown. A
 * click on start locks the button and raises an input event; the round-started or start-failed
 * event unlocks it again. Helpers change an element only when its state differs, which is what
 * makes the polling workable.
 */
#include "hud/HUDStateLobbyWidget.h"

#include <cmath>
#include <string>

#include "core/EventManager.h"
#include "core/HapticsService.h"
#include "core/TransformExtensions.h"
#include "core/audio/AudioManager.h"
#include "core/input/InputEvents.h"
#include "core/localization/LocalizationService.h"
#include "hud/HUDLoginPrompt.h"
#include "hud/HUDAvailability.h"
#include "hud/MatchNetworkTime.h"
#include "match/GamePlayer.h"
#include "match/LocalPlayerView.h"
#include "match/GameRunner.h"
#include "match/GameRunnerEvents.h"
#include "online/LiveService.h"
#include "online/LiveServiceEvents.h"
#include "online/UserService.h"
#include "online/UserUpdatedEvent.h"
#include "platform/engine/Engine.h"
#include "platform/tween/Tweens.h"
#include "platform/tween/TransformTweens.h"
#include "ui/PopupMessageService.h"

namespace {
// Called every frame, so Show and Hide run only on a real change; otherwise their animations would
// be requested again each frame.
void SetShown(UIComponent* c, bool shown) {
    if (!c) return;
    if (shown && !c->IsVisible()) c->Show(false);
    if (!shown && c->IsVisible()) c->Hide(false);
}
void SetActive(engine::GameObject* g, bool active) {
    if (g && g->ActiveSelf() != active) g->SetActive(active);
}
void SetText(ui::Text* t, const std::string& s) {
    if (t) t->SetText(s);
}
// A missing service and a list that is still null both count as no requests.
bool HasFriendRequests() {
    auto* live = Singleton<LiveService>::HasInstance() ? LiveService::Instance() : nullptr;
    return live && live->GetFriendsRequest() && !live->GetFriendsRequest()->empty();
}
}  // namespace

void HUDStateLobbyWidget::Show(bool skipAnimation) {
    HUDStateWidget::Show(skipAnimation);
    StartRoutine(LoginReminder());
}

// A missing user service counts as not logged in, so the reminder still runs. The prompt is held
// through a Ref across the wait because it may be gone when the routine resumes.
engine::Routine HUDStateLobbyWidget::LoginReminder() {
    UserService* users = Singleton<UserService>::HasInstance() ? UserService::Instance() : nullptr;
    if (users && users->IsLoggedIn()) co_return;
    HUDLoginPrompt* prompt = UIComponent::FindComponent<HUDLoginPrompt>();
    engine::Ref<HUDLoginPrompt> ref(prompt);
    co_await engine::Seconds{kLoginReminderDelay};
    if (HUDLoginPrompt* p = ref.Get()) p->Show(false);
    if (friendsScreenButton) ShowButtonNotification(friendsScreenButton.Get());
}

// The countdown parts and the disclaimer are looked up by object name, so renaming those objects
// leaves the fields unset and the matching code idle.
void HUDStateLobbyWidget::OnInit() {
    HUDStateWidget::OnInit();
    if (engine::Transform* box = TransformExtensions::FindRecursive(&GetTransform(), "CountdownContainer")) {
        countdownUIComponent = box->GetGameObject().GetComponent<UIComponent>();
        if (engine::Transform* l = TransformExtensions::FindRecursive(box, "CountdownLabel"))
            countdownLabel = l->GetGameObject().GetComponent<ui::Text>();
    }
    if (engine::Transform* d = TransformExtensions::FindRecursive(&GetTransform(), "DisclaimerLabel"))
        fishingDisclaimerText = &d->GetGameObject();
    if (auto* events = EventManager::Instance()) {
        events->AddListener(this, &HUDStateLobbyWidget::OnGameRoundStarted);
        events->AddListener(this, &HUDStateLobbyWidget::OnGameRoundStartFailed);
        events->AddListener(this, &HUDStateLobbyWidget::OnUserUpdated);
        events->AddListener(this, &HUDStateLobbyWidget::OnFriendRequestReceived);
        events->AddListener(this, &HUDStateLobbyWidget::OnFriendRequestUpdate);
    }
    // Requests that came in before the listeners were added raise no event here, so the badge is
    // first set from the stored list.
    if (Singleton<LiveService>::HasInstance()) UpdateFriendsBadge();
    // These start hidden without an animation; OnUpdate then shows the ones that the match state
    // calls for.
    for (UIComponent* c : {shareCode.Get(), settingsView.Get(), startControl.Get(), needMoreComponent.Get()})
        if (c) c->Hide(true);
    BindStartButton();
}

void HUDStateLobbyWidget::OnDestroy() {
    HUDStateWidget::OnDestroy();
    // The sequence drives the label's transform, so it is stopped before the panel goes away.
    if (countdownSequence && countdownSequence->IsActive()) countdownSequence->Kill(false);
    if (ui::Button* b = boundButton_.Get(); b && clickListener_) b->onClick.RemoveListener(clickListener_);
    if (!Singleton<EventManager>::HasInstance()) return;
    if (auto* events = EventManager::Instance()) {
        events->RemoveListener(this, &HUDStateLobbyWidget::OnGameRoundStarted);
        events->RemoveListener(this, &HUDStateLobbyWidget::OnGameRoundStartFailed);
        events->RemoveListener(this, &HUDStateLobbyWidget::OnUserUpdated);
        events->RemoveListener(this, &HUDStateLobbyWidget::OnFriendRequestReceived);
        events->RemoveListener(this, &HUDStateLobbyWidget::OnFriendRequestUpdate);
    }
}

// Runs from OnInit and again every frame, since startButton is a public field that can be set or
// replaced later. An unchanged button returns at once; a new one takes over the single listener,
// so one click starts one request. A listener id of 0 means none was added.
void HUDStateLobbyWidget::BindStartButton() {
    ui::Button* b = startButton.Get();
    if (!b || b == boundButton_.Get()) return;
    if (ui::Button* old = boundButton_.Get(); old && clickListener_) old->onClick.RemoveListener(clickListener_);
    engine::Ref<HUDStateLobbyWidget> self(this);
    clickListener_ = b->onClick.AddListener([self] {
        if (auto* w = self.Get()) w->OnTriggerStart();
    });
    boundButton_ = b;
}

// The flag and the button change together because the flag also tells OnGameRoundStartFailed
// whether this client is waiting for an answer.
void HUDStateLobbyWidget::SetStartInteractable(bool value) {
    startInteractable = value;
    if (ui::Button* b = startButton.Get()) b->interactable = value;
}

void HUDStateLobbyWidget::OnUpdate() {
    BindStartButton();
    GameRunner* runner = GameRunner::Current();
    if (!runner) {
        SetText(countLabel.Get(), "");
        return;
    }
    const int n = static_cast<int>(runner->Players().size());
    const int maxPlayers = runner->MaxPlayers();
    SetText(countLabel.Get(), std::to_string(n) + "/" + std::to_string(maxPlayers));
    const GameMode mode = runner->Mode();
    // Social modes have no round to wait for here, so the count, the search line, the start area
    // and the settings are all hidden or blanked.
    const bool social = mode == GameMode::Hangout || mode == GameMode::Fishing;
    if (social) {
        SetShown(needMoreComponent.Get(), false);
        SetActive(searchingPlayerIcon.Get(), false);
        SetText(countLabel.Get(), "");
    } else {
        // Three bands follow. With 4 required and 10 at most, 2 players ask for 2 more, 4 to 9
        // players look for extra ones in a public lobby, and 10 hide the line.
        const int r = runner->RequiredPlayers();
        if (n < r) {
            SetShown(needMoreComponent.Get(), true);
            const bool isPrivate = runner->IsPrivateLobby();
            SetActive(searchingPlayerIcon.Get(), !isPrivate);
            SetText(needMoreLabel.Get(), TranslateOrKey(isPrivate ? "needed_players" : "findingplayers", r - n));
        } else if (n < maxPlayers) {
            // In a private lobby the line's visibility is left alone and only its text and search
            // icon are cleared.
            if (runner->IsPrivateLobby()) {
                SetActive(searchingPlayerIcon.Get(), false);
                SetText(needMoreLabel.Get(), "");
            } else {
                SetShown(needMoreComponent.Get(), true);
                SetActive(searchingPlayerIcon.Get(), true);
                SetText(needMoreLabel.Get(), TranslateOrKey("findingextraplayers"));
            }
        } else {
            SetShown(needMoreComponent.Get(), false);
            SetActive(searchingPlayerIcon.Get(), false);
        }
    }
    const uint64_t now = MatchNetworkTime::Now();
    if (social) {
        SetShown(startControl.Get(), false);
        SetActive(waitingLabel.Get(), false);
        SetShown(countdownUIComponent.Get(), false);
    } else if (runner->RoundStartingAt() != 0) {
        SetShown(startControl.Get(), false);
        SetActive(waitingLabel.Get(), false);
        if (runner->RoundStartingAt() >= now) {
            OnCountdown(HUDAvailability::SecondsLeft(runner->RoundStartingAt(), now));
            SetShown(countdownUIComponent.Get(), true);
        } else {
            // Once the start time has passed, 0 is passed on every frame, but OnCountdown acts on
            // it only the first time.
            OnCountdown(0);
            SetShown(countdownUIComponent.Get(), false);
        }
    } else if (runner->RoundStartedAt() != 0) {
        SetShown(startControl.Get(), false);
        SetActive(waitingLabel.Get(), false);
    } else {
        SetShown(countdownUIComponent.Get(), false);
        const LocalPlayerView local = LocalPlayerView::Current();
        // Without a local player the client counts as a non-leader and sees the waiting label.
        const bool leader = local && local.IsLeader();
        SetShown(startControl.Get(), leader);
        SetActive(waitingLabel.Get(), !leader);
    }
    SetShown(settingsView.Get(), !social);
    SetActive(fishingInventoryButton.Get(), mode == GameMode::Fishing);
    SetActive(fishingDisclaimerText.Get(), mode == GameMode::Fishing);
    const auto& code = runner->ShareCode();
    if (!code || code->empty()) {
        SetShown(shareCode.Get(), false);
        // The placeholder replaces the old text, so a previous code does not linger in the hidden
        // label.
        SetText(shareCodeLabel.Get(), "XXXXXX");
    } else {
        SetShown(shareCode.Get(), true);
        SetText(shareCodeLabel.Get(), *code);
    }
}

// Called every frame with whole seconds, and acts only when the number changes: 3, 3, 3, 2 gives
// two ticks. The field starts at -1, so even a first value of 0 counts as a change.
void HUDStateLobbyWidget::OnCountdown(int timeLeft) {
    if (timeLeft == countdown) return;
    // The old sequence is ended first; two running at once would both set the scale and rotation
    // of the same label.
    if (countdownSequence && countdownSequence->IsActive()) countdownSequence->Kill(true);
    countdownSequence.reset();
    countdown = timeLeft;
    ui::Text* label = countdownLabel.Get();
    auto* audio = Singleton<AudioManager>::HasInstance() ? AudioManager::Instance() : nullptr;
    if (timeLeft != 0) {
        SetText(label, std::to_string(timeLeft));
    } else {
        // Zero leaves the last number in the label and marks the start with a sound, a haptic
        // pulse and a half-second fade of the music.
        if (audio) {
            audio->Play("Sounds/SFX/SFX_ActionNoVoice", AudioType::Effect);
            for (audio::AudioSource* music : audio->GetMusicSources()) audio->FadeOutAndStop(music, 0.5f);
        }
        PlayHaptic(haptics::HapticType::HeavyImpact);
    }
    // The two tick sounds alternate, beginning with A because the flag starts false. Zero ticks as
    // well.
    if (audio) audio->Play(tickA ? "Sounds/SFX/SFX_ClockTickB" : "Sounds/SFX/SFX_ClockTickA", AudioType::Effect);
    tickA = !tickA;
    if (!label) return;
    engine::Transform* t = &label->GetTransform();
    // Each number lives for one second: it grows from 0 to full size in 0.6 seconds, then shrinks
    // to 0 in 0.4 while spinning, so it is gone when the next one is due.
    auto seq = tween::NewSequence();
    auto in = tween::LocalScale(t, 1.0f, 0.6f);
    in->From(0.0f).SetEase(tween::Ease::OutExpo);
    seq->Append(in);
    seq->Append(tween::LocalScale(t, 0.0f, 0.4f));
    auto spin = tween::LocalRotate(t, {0, 0, -359}, 0.4f, tween::RotateMode::FastBeyond360);
    spin->From({0, 0, 0});
    seq->Join(spin);
    countdownSequence = seq;
}

void HUDStateLobbyWidget::OnTriggerStart() {
    if (!GameRunner::Current()) return;
    // The button is locked before the event is raised. If a failure came back during the raise
    // while the flag was still true, OnGameRoundStartFailed would ignore it and the lock set
    // afterwards would remain.
    SetStartInteractable(false);
    InputStartRoundEvent e;
    RaiseEvent(e);
}

void HUDStateLobbyWidget::OnGameRoundStarted(const GameRoundStartedEvent&) {
    Hide(false);
    // Unlocked while hiding, so the button takes clicks when the lobby is next shown.
    SetStartInteractable(true);
}

void HUDStateLobbyWidget::OnGameRoundStartFailed(const GameRoundStartFailedEvent& e) {
    // An interactable button means this client has no request pending, so the error is shown only
    // to the one who pressed start.
    if (startInteractable) return;
    SetStartInteractable(true);
    if (auto* messages = PopupMessageService::Instance()) messages->ShowError(TranslateOrKey(e.reason));
}

void HUDStateLobbyWidget::UpdateFriendsBadge() {
    if (HasFriendRequests())
        ShowButtonNotification(friendsScreenButton.Get());
    else
        HideButtonNotification(friendsScreenButton.Get());
}

void HUDStateLobbyWidget::OnUserUpdated(const UserUpdatedEvent&) {
    auto* user = Singleton<UserService>::HasInstance() ? UserService::Instance() : nullptr;
    // A user update can mean a fresh login, so the stored requests are read again.
    if (user && user->IsLoggedIn() && Singleton<LiveService>::HasInstance()) UpdateFriendsBadge();
}

void HUDStateLobbyWidget::OnFriendRequestReceived(const LiveFriendRequestReceivedEvent&) {
    ShowButtonNotification(friendsScreenButton.Get());
}

void HUDStateLobbyWidget::OnFriendRequestUpdate(const LiveFriendRequestsUpdatedEvent& e) {
    // A null list says nothing about the requests and leaves the badge alone; an empty one hides
    // it.
    if (!e.friendRequests) return;
    if (e.friendRequests->empty())
        HideButtonNotification(friendsScreenButton.Get());
    else
        ShowButtonNotification(friendsScreenButton.Get());
}

void HUDStateLobbyWidget::ShowButtonNotification(engine::Transform* button) {
    if (!button) return;
    auto it = activeButtonNotifications.find(button);
    // A badge is reused while it exists. If its object is gone the Ref is empty, and a new badge
    // takes over the same map entry.
    if (it != activeButtonNotifications.end() && it->second.Get()) {
        it->second->Show(false);
        return;
    }
    AddButtonNotification(button);
}

// Only hides what was created earlier; a button without a badge, or a null one, is simply not
// found.
void HUDStateLobbyWidget::HideButtonNotification(engine::Transform* button) {
    auto it = activeButtonNotifications.find(button);
    if (it != activeButtonNotifications.end() && it->second.Get()) it->second->Hide(false);
}

void HUDStateLobbyWidget::AddButtonNotification(engine::Transform* button) {
    auto& e = engine::Engine::Current();
    if (!button || !e.HasTemplate(kButtonNotification)) return;
    engine::GameObject* badge = e.Instantiate(kButtonNotification, button);
    UIComponent* c = badge ? badge->GetComponent<UIComponent>() : nullptr;
    // An instance without a UIComponent could not be shown or hidden later, so it is destroyed
    // instead of being left on the button.
    if (!c) {
        if (badge) engine::Destroy(badge);
        return;
    }
    c->Show(false);
    activeButtonNotifications[button] = c;
}
