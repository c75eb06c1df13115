/*
 * Drives the loop that the derived animations share. Intro close resets the value and schedules a
 * delayed routine, which in turn starts the repeating one; that calls the derived UpdateValue and
 * then waits out a pause in each cycle. Round end stops both routines and the tween before the
 * idle value is written. Each routine clears its own handle when it runs to its end, so later stop
 * calls have nothing to do.
 */
#include "core/animation/MatchLoopedAnimation.h"

#include "core/EventManager.h"
#include "core/Singleton.h"
#include "hud/MatchStartWidgetCloseEvent.h"
#include "match/GameRunnerEvents.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

void MatchLoopedAnimation::OnCreate() {
    if (EventManager* events = EventManager::Instance()) {
        events->AddListener(this, &MatchLoopedAnimation::OnMatchStartWidgetClose);
        events->AddListener(this, &MatchLoopedAnimation::OnRoundEnded);
    }
}

void MatchLoopedAnimation::OnEnable() {
    OnInit();
    if (playOnAwake) UpdateValue();
}

void MatchLoopedAnimation::OnStart() {
    // A second attempt for when OnEnable found no target.
    if (!HasTarget()) OnInit();
}

void MatchLoopedAnimation::OnDestroy() {
    TryStopLoopEffectDelay();
    TryStopLoopEffect();
    KillAnimation();
    // The existence test keeps teardown from calling Instance() when no manager is left.
    if (Singleton<EventManager>::HasInstance()) {
        if (EventManager* events = EventManager::Instance()) {
            events->RemoveListener(this, &MatchLoopedAnimation::OnMatchStartWidgetClose);
            events->RemoveListener(this, &MatchLoopedAnimation::OnRoundEnded);
        }
    }
}

void MatchLoopedAnimation::KillAnimation() {
    if (myRoutine && myRoutine->IsActive()) myRoutine->Kill(false);
}

float MatchLoopedAnimation::Pick(engine::Vector2 range, bool random) {
    // With {2, 5} the result is 2, or a draw between 2 and 5 when random is set.
    return random ? GetEngine().GetRandom().Range(range.x, range.y) : range.x;
}

float MatchLoopedAnimation::NextLifetime() { return Pick(effectLifetime, useRandomLifetime); }

float MatchLoopedAnimation::NextPause() { return Pick(effectDuration, useRandomDuration); }

engine::RoutineHandle MatchLoopedAnimation::Start(engine::Routine routine) {
    // Routines cannot run on an inactive object; the loop then simply does not start.
    if (!GetGameObject().ActiveInHierarchy()) return {};
    return StartRoutine(std::move(routine));
}

void MatchLoopedAnimation::TryStopLoopEffectDelay() {
    if (loopEffectDelay) StopRoutine(loopEffectDelay);
    loopEffectDelay = {};
}

void MatchLoopedAnimation::TryStopLoopEffect() {
    if (loopEffect) StopRoutine(loopEffect);
    loopEffect = {};
}

engine::Routine MatchLoopedAnimation::StartLoopEffectWithDelay() {
    co_await engine::Seconds{NextPause()};
    // Read after the pause, since the flag may have been cleared during it.
    if (isLooping) {
        // An earlier loop is stopped before its handle is overwritten; otherwise two loops would
        // run and one could no longer be stopped.
        TryStopLoopEffect();
        loopEffect = Start(LoopEffect());
    }
    loopEffectDelay = {};
}

engine::Routine MatchLoopedAnimation::LoopEffect() {
    // The pause runs from the start of each animation.
    while (isLooping) {
        UpdateValue();
        co_await engine::Seconds{NextPause()};
    }
    loopEffect = {};
}

void MatchLoopedAnimation::OnMatchStartWidgetClose(const MatchStartWidgetCloseEvent&) {
    ResetValue();
    TryStopLoopEffectDelay();
    if (isLooping || !StartsLoopOnlyWhenLooping()) loopEffectDelay = Start(StartLoopEffectWithDelay());
}

void MatchLoopedAnimation::OnRoundEnded(const GameRoundEndedEvent&) {
    TryStopLoopEffectDelay();
    TryStopLoopEffect();
    // The tween has to go before the reset, or its next step would write over the idle value.
    KillAnimation();
    ResetValue();
}
