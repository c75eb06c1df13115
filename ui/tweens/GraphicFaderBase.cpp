/*
 * Runs the fade for subclasses that supply the graphic through CacheTarget and FadeTarget.
 * Initialize calls CacheTarget once, either on creation or from the first Fade; Fade then kills
 * the held sequence, builds a new one and hooks its completion and kill callbacks. Without a
 * target, or on an inactive object, no fade starts.
 */
#include "ui/tweens/GraphicFaderBase.h"

#include <memory>

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/ui/UITweens.h"
#include "ui/tweens/TweenPattern.h"

void GraphicFaderBase::Initialize() {
    if (isInitialized) return;
    CacheTarget();
    isInitialized = true;
}

void GraphicFaderBase::TryKillImageFade() { uitweens::KillHeld(sequence); }

void GraphicFaderBase::SetTargetAlphaNow(float alpha) {
    if (ui::Graphic* g = FadeTarget()) g->SetAlpha(alpha);
}

void GraphicFaderBase::Fade() {
    if (!GetGameObject().ActiveInHierarchy()) return;
    Initialize();
    TryKillImageFade();
    ui::Graphic* g = FadeTarget();
    if (!g) return;
    auto t = ui::FadeTo(g, targetAlpha, duration);
    t->From(initialAlpha);
    tween::SequencePtr seq = uitweens::BuildPatternSequence(t, {initialDelay, loop, loopDuration, loopType});
    // Set on the sequence and not on the tween, so the curve also spans the delay and the loop
    // interval.
    seq->SetEase(scaleCurve);
    engine::Ref<GraphicFaderBase> self(this);
    seq->OnComplete([self] {
        GraphicFaderBase* f = self.Get();
        if (f && f->onFadeComplete) f->onFadeComplete();
    });
    // Clears only its own handle: a fade restarted from the completion callback stays held.
    std::weak_ptr<tween::Sequence> mine = seq;
    // The pointer is weak because a strong one would make the sequence own itself through its
    // callback.
    seq->OnKill([self, mine] {
        GraphicFaderBase* f = self.Get();
        if (f && f->sequence && f->sequence == mine.lock()) f->sequence.reset();
    });
    sequence = seq;
}

void GraphicFaderBase::OnStart() {
    if (playOnStart) Fade();
}

void GraphicFaderBase::OnEnable() {
    if (playOnEnable) Fade();
}
