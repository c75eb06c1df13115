/*
 * Runs an endless alpha pulse on the object's ui::Graphic as one held sequence. StartSequence
 * initialises on first use, drops the earlier sequence and builds a new one; disabling kills it
 * and puts the alpha back to minValue. Without a graphic nothing starts.
 */
#include "ui/tweens/AlphaBreathingSequence.h"

#include "platform/engine/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UITweens.h"
#include "ui/tweens/TweenPattern.h"

void AlphaBreathingSequence::Init() {
    graphicComponent = GetGameObject().GetComponent<ui::Graphic>();
    ResetAlpha();
    initialized = true;
}

void AlphaBreathingSequence::ResetAlpha() {
    if (ui::Graphic* g = graphicComponent.Get()) g->SetAlpha(minValue);
}

void AlphaBreathingSequence::StartSequence() {
    if (!initialized) Init();
    TryStopSequence();
    ui::Graphic* g = graphicComponent.Get();
    if (!g) return;
    tween::SequencePtr seq = tween::NewSequence();
    if (initDelay > 0) seq->AppendInterval(initDelay);
    auto up = ui::FadeTo(g, maxValue, beatSpeed);
    up->From(minValue, false);
    up->SetEase(easeType);
    seq->Append(up);
    auto down = ui::FadeTo(g, minValue, beatSpeed);
    down->From(maxValue, false);
    down->SetEase(easeType);
    seq->Append(down);
    // With beatSpeed 2, delayBetweenLoops 1 and no initDelay, a cycle lasts 2 + 2 + 1 = 5.
    seq->AppendInterval(delayBetweenLoops);
    seq->SetLoops(-1, loopType);
    breathingSequence = seq;
}

void AlphaBreathingSequence::TryStopSequence() { uitweens::KillHeld(breathingSequence); }

void AlphaBreathingSequence::OnDisable() {
    // The kill comes first, because completing the sequence could still write the alpha after a
    // reset.
    TryStopSequence();
    ResetAlpha();
}
