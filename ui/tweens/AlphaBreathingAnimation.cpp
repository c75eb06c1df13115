/*
 * Fades an image up and down without end. StartAnimation prepares the image if needed, clears a
 * running tween, then loops; TryStopAnimation kills the tween and leaves the alpha at minValue.
 */
#include "ui/tweens/AlphaBreathingAnimation.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/UITweens.h"
#include "ui/tweens/TweenPattern.h"

void AlphaBreathingAnimation::Init() {
    if (initialized) return;
    image = GetGameObject().GetComponent<ui::Image>();
    if (ui::Image* i = image.Get()) i->SetAlpha(minValue);
    initialized = true;
}

void AlphaBreathingAnimation::StartAnimation() {
    Init();
    TryStopAnimation();
    ui::Image* i = image.Get();
    if (!i) return;
    auto t = ui::FadeTo(i, maxValue, beatSpeed);
    t->From(minValue);
    t->SetEase(tween::Ease::InOutSine);
    // Endless, reversing on each pass: with beatSpeed 2 a full breath takes 4 seconds.
    t->SetLoops(-1, tween::LoopType::Yoyo);
    animationTween = t;
}

void AlphaBreathingAnimation::TryStopAnimation() {
    uitweens::KillHeld(animationTween, false);
    if (ui::Image* i = image.Get()) i->SetAlpha(minValue);
}

void AlphaBreathingAnimation::OnCreate() {
    Init();
    if (playOnAwake) StartAnimation();
}
