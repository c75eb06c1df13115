#pragma once
// Base of the animations that loop through a match: one tweened animation at a time, started on
// demand or on enable, and repeated with a pause from the moment the match intro closes until
// the round ends, when the animated value goes back to its idle value.
#include "core/animation/AnimationCurve.h"
#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Vector2.h"
#include "platform/tween/Tween.h"

struct GameRoundEndedEvent;
struct MatchStartWidgetCloseEvent;

class MatchLoopedAnimation : public engine::Component {
public:
    // Run one animation every time the object is enabled.
    bool playOnAwake = false;
    // Seconds before each animation.
    float delay = 0;
    // Pause between looped animations (seconds): x, or random in [x, y] with useRandomDuration.
    engine::Vector2 effectDuration{0, 0};
    bool useRandomDuration = false;
    // Length of one animation (seconds): x, or random in [x, y] with useRandomLifetime.
    engine::Vector2 effectLifetime{0, 0};
    bool useRandomLifetime = false;
    // Repeat after the match intro closes; clearing it ends the loop at its next cycle.
    bool isLooping = false;
    AnimationCurve animationCurve;

    tween::TweenPtr myRoutine;
    engine::RoutineHandle loopEffectDelay;
    engine::RoutineHandle loopEffect;

    // One animation.
    virtual void UpdateValue() = 0;
    // Takes the target of the animation from this object.
    virtual void OnInit() = 0;

    void SetEffectDuration(float value) { effectDuration = {value, 0}; }
    void SetEffectDuration(float minValue, float maxValue) { effectDuration = {minValue, maxValue}; }
    void SetEffectLifetime(float value) { effectLifetime = {value, 0}; }
    void SetEffectLifetime(float minValue, float maxValue) { effectLifetime = {minValue, maxValue}; }

    engine::Routine StartLoopEffectWithDelay();
    engine::Routine LoopEffect();
    void TryStopLoopEffectDelay();
    void TryStopLoopEffect();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void OnDestroy() override;

    // Whether the target taken by OnInit is there.
    virtual bool HasTarget() const = 0;
    // Writes the idle value (at intro close and round end).
    virtual void ResetValue() = 0;
    // Whether intro close starts the delayed loop only while looping (else the routine checks).
    virtual bool StartsLoopOnlyWhenLooping() const { return true; }

    // Kills the running animation without completing it.
    void KillAnimation();
    float NextLifetime();
    float NextPause();

private:
    void OnMatchStartWidgetClose(const MatchStartWidgetCloseEvent& e);
    void OnRoundEnded(const GameRoundEndedEvent& e);
    float Pick(engine::Vector2 range, bool random);
    engine::RoutineHandle Start(engine::Routine routine);
};
