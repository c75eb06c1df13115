/*
 * Fades the alpha of a CanvasGroup through a sequence from BuildPatternSequence. StartTween looks
 * up the group if needed, kills the previous fade and then either sets targetAlpha at once or
 * starts a new fade. On an inactive object it returns first and changes nothing.
 */
#include "ui/tweens/CanvasGroupFader.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/UITweens.h"
#include "ui/tweens/TweenPattern.h"

void CanvasGroupFader::Initialize() {
    if (isInitialized) return;
    canvasGroupReference = GetGameObject().GetComponent<ui::CanvasGroup>();
    isInitialized = true;
}

void CanvasGroupFader::SetAlpha(float alpha) {
    if (ui::CanvasGroup* g = canvasGroupReference.Get()) g->SetAlpha(alpha);
}

void CanvasGroupFader::StartTween(bool skipAnimation) {
    if (!GetGameObject().ActiveInHierarchy()) return;
    Initialize();
    ui::CanvasGroup* g = canvasGroupReference.Get();
    if (!g) return;
    // Must precede the direct SetAlpha too, or the old fade would go on overwriting it.
    TryKillCanvasGroupFade();
    if (skipAnimation) {
        g->SetAlpha(targetAlpha);
        return;
    }
    auto t = ui::FadeTo(g, targetAlpha, duration);
    t->From(initialAlpha);
    t->SetDelay(tweenDelay);
    t->SetEase(scaleCurve);
    sequence = uitweens::BuildPatternSequence(t, {initialDelay, loop, loopDuration, loopType});
}

void CanvasGroupFader::TryKillCanvasGroupFade() { uitweens::KillHeld(sequence); }

void CanvasGroupFader::OnStart() {
    if (playOnStart) StartTween(false);
}

void CanvasGroupFader::OnEnable() {
    if (playOnEnable) StartTween(false);
}
