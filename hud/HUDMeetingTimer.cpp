/*
 * Runs the meeting's clock, phase title and progress bar, and ticks through the last seconds of
 * the vote. OnShow resets the state for a new meeting, and each update derives the phase and the
 * time left from the runner's end time, so no time is accumulated here. A meeting has one end
 * time, with the discussion first and the vote as its final stretch. Events mark when the vote
 * result has arrived and when a new meeting begins.
 */
#include "hud/HUDMeetingTimer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/CompositeFormat.h"
#include "core/Countdown.h"
#include "core/EventManager.h"
#include "core/HapticsService.h"
#include "core/TransformExtensions.h"
#include "core/audio/AudioManager.h"
#include "core/localization/LocalizationService.h"
#include "hud/MatchNetworkTime.h"
#include "match/GamePlayer.h"
#include "match/LocalPlayerView.h"
#include "match/GameRunner.h"
#include "match/GameRunnerEvents.h"
#include "platform/engine/GameObject.h"
#include "ui/PopupMessageService.h"

namespace {
// Null both when no transform has the name and when the one found lacks the component.
template <class T>
T* Find(engine::Transform& root, const char* name) {
    engine::Transform* t = TransformExtensions::FindRecursive(&root, name);
    return t ? t->GetGameObject().GetComponent<T>() : nullptr;
}
std::string TwoDigits(int v) { return (v < 10 ? "0" : "") + std::to_string(v); }
}  // namespace

void HUDMeetingTimer::OnInit() {
    UIComponent::OnInit();
    meetingPhaseName = Find<ui::Text>(GetTransform(), "MeetingPhaseName");
    endsTimerLabel = Find<ui::Text>(GetTransform(), "TimerLabel");
    callerPlayerName = Find<ui::Text>(GetTransform(), "CallerPlayerName");
    callerPlayerColor = Find<ui::Image>(GetTransform(), "CallerPlayerColor");
    endsTimerBar = Find<ui::Image>(GetTransform(), "TimerBarFill");
    if (auto* events = EventManager::Instance()) {
        events->AddListener(this, &HUDMeetingTimer::OnGameStateUpdated);
        events->AddListener(this, &HUDMeetingTimer::OnGameVoteResult);
    }
}

void HUDMeetingTimer::OnDestroy() {
    UIComponent::OnDestroy();
    if (!Singleton<EventManager>::HasInstance()) return;
    if (auto* events = EventManager::Instance()) {
        events->RemoveListener(this, &HUDMeetingTimer::OnGameStateUpdated);
        events->RemoveListener(this, &HUDMeetingTimer::OnGameVoteResult);
    }
}

void HUDMeetingTimer::OnShow() {
    GameRunner* runner = GameRunner::Current();
    if (!runner) return;
    auto it = runner->Players().find(runner->StateTriggeredBy());
    GamePlayer* caller = it != runner->Players().end() ? it->second.Get() : nullptr;
    if (!caller) return;
    isDiscussionTime = true;
    if (ui::Image* c = callerPlayerColor.Get()) c->color = caller->looks.color;
    if (ui::Text* n = callerPlayerName.Get()) n->SetText(std::to_string(caller->id) + ". " + caller->name);
    // No real second equals -1, so the first second of the final countdown always ticks.
    countdown = -1;
    tickA = false;
}

void HUDMeetingTimer::OnUpdate() {
    // SetTimeRemaning uses the runner without checking it, so this test is its precondition.
    if (GameRunner::Current()) SetTimeRemaning();
}

void HUDMeetingTimer::SetTimeRemaning() {
    GameRunner* runner = GameRunner::Current();
    const uint64_t now = MatchNetworkTime::Now();
    const uint64_t end = runner->StateEndsAt();
    ui::Text* label = endsTimerLabel.Get();
    // This test also protects the unsigned subtraction below, which would wrap to a huge number
    // once now had passed end.
    if (now >= end || meetingEnds) {
        if (label) label->SetText(TranslateOrKey("now"));
        isDiscussionTime = false;
        return;
    }
    int remaining = Countdown::SecondsUntil(end, now);
    // The fractional seconds drive the bar and the whole ones the clock; the minimum keeps the bar
    // from running ahead of the clock.
    float x = std::min(static_cast<float>(static_cast<double>(end - now)) / 1000.0f, static_cast<float>(remaining));
    // Needs the time left in the whole meeting, so it must come before the vote's share is taken
    // off.
    CheckMeetingPhase(remaining);
    const int vote = std::max(0, runner->VoteDuration());
    // During discussion the clock counts down to the start of the vote. With a 30-second vote and
    // 50 seconds left it shows 00:20; at 30 left the vote begins and it shows 00:30.
    if (vote < remaining) {
        remaining -= vote;
        x -= static_cast<float>(vote);
    }
    const std::string clock = TwoDigits(remaining / 60) + ":" + TwoDigits(remaining % 60);
    if (remaining > 10 || isDiscussionTime) {
        if (label) label->SetText(clock);
    } else {
        if (label) label->SetText("<color=#EE5757>" + clock + "</color>");
        VotingCountdown(remaining);
    }
    const float d = static_cast<float>(isDiscussionTime ? runner->DiscussionDuration() : vote);
    // The fraction of the current phase still left, such as 15 of 30 seconds giving 0.5. The
    // remainder drops whole turns when the time left exceeds the phase length, and a zero length
    // is skipped to avoid dividing by it.
    if (ui::Image* bar = endsTimerBar.Get(); bar && d > 0.0f) bar->SetFillAmount(std::fmod(x / d, 1.0f));
}

void HUDMeetingTimer::CheckMeetingPhase(int timeRemaning) {
    GameRunner* runner = GameRunner::Current();
    const bool discussion = runner && runner->VoteDuration() < timeRemaning;
    const LocalPlayerView local = LocalPlayerView::Current();
    // isDiscussionTime still holds the previous update's phase here, so the message appears once,
    // on the change to voting, and only for a living local player.
    if (!discussion && isDiscussionTime && local && !local.IsDead())
        if (auto* messages = PopupMessageService::Instance()) messages->ShowMessage(TranslateOrKey("cast_your_vote"));
    isDiscussionTime = discussion;
    if (ui::Text* phase = meetingPhaseName.Get()) phase->SetText(TranslateOrKey(discussion ? "discussion" : "voting"));
}

void HUDMeetingTimer::VotingCountdown(int timeLeft) {
    // Called on every update, so repeats within the same second are dropped.
    if (timeLeft == countdown) return;
    countdown = timeLeft;
    if (Singleton<AudioManager>::HasInstance())
        if (auto* audio = AudioManager::Instance())
            audio->Play(tickA ? "Sounds/SFX/SFX_ClockTickB" : "Sounds/SFX/SFX_ClockTickA", AudioType::Effect);
    // Alternates the two tick sounds, starting with A after OnShow. The flip and the haptic happen
    // even without an audio manager.
    tickA = !tickA;
    PlayHaptic(haptics::HapticType::LightImpact);
}

void HUDMeetingTimer::OnGameStateUpdated(const GameStateUpdatedEvent& e) {
    // A new meeting of either kind lifts the mark left by the last vote result.
    if (e.current == GameState::MeetingReport || e.current == GameState::MeetingEmergency) meetingEnds = false;
}

// From here the label shows the "now" text even if the end time is still ahead.
void HUDMeetingTimer::OnGameVoteResult(const GameVoteResultEvent&) { meetingEnds = true; }
