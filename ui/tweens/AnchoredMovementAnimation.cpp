/*
 * Plays a move of the anchored position as a held sequence, started on creation, on enable or by a
 * direct StartTween call. Initialize records the position once, before this component's tween can
 * change it, so ResetAnchoredPosition has a fixed place to return to. Disabling or destroying the
 * component kills the sequence.
 */
#include "ui/tweens/AnchoredMovementAnimation.h"

#include <memory>

#include "platform/tween/Tweens.h"
#include "platform/ui/UITweens.h"
#include "ui/tweens/TweenPattern.h"

void AnchoredMovementAnimation::Initialize() {
    if (isInitialized) return;
    rectTransform = ui::GetRectTransform(*this);
    if (ui::RectTransform* rt = rectTransform.Get()) initialAnchoredPosition = rt->AnchoredPosition();
    isInitialized = true;
}

void AnchoredMovementAnimation::ResetAnchoredPosition() {
    if (ui::RectTransform* rt = rectTransform.Get()) rt->SetAnchoredPosition(initialAnchoredPosition);
}

void AnchoredMovementAnimation::DestroySequence() { uitweens::KillHeld(sequence); }

void AnchoredMovementAnimation::StartTween() {
    DestroySequence();
    Initialize();
    ui::RectTransform* rt = rectTransform.Get();
    if (!rt) return;
    tween::SequencePtr seq = tween::NewSequence();
    seq->PrependInterval(initialDelay);
    auto move = ui::AnchorPosTo(rt, {to.x, to.y}, duration);
    move->From({from.x, from.y});
    move->SetEase(scaleCurve);
    seq->Append(move);
    if (loop) {
        // Goes in front of initialDelay: with initialDelay 0.2, loopDelay 1 and duration 0.5 the
        // move starts at 1.2 and a cycle lasts 1.7.
        seq->PrependInterval(loopDelay);
        seq->SetLoops(-1, tween::LoopType::Restart);
    }
    engine::Ref<AnchoredMovementAnimation> self(this);
    seq->OnComplete([self] {
        AnchoredMovementAnimation* a = self.Get();
        if (a && a->onMovementComplete) a->onMovementComplete();
    });
    // Weak, since the sequence owns the callback below and a strong pointer would keep it alive
    // through itself.
    std::weak_ptr<tween::Sequence> mine = seq;
    seq->OnKill([self, mine] {
        AnchoredMovementAnimation* a = self.Get();
        // An old sequence must not clear the handle of a newer one.
        if (a && a->sequence && a->sequence == mine.lock()) a->sequence.reset();
    });
    sequence = seq;
}

void AnchoredMovementAnimation::OnCreate() {
    Initialize();
    if (playOnAwake) StartTween();
}

void AnchoredMovementAnimation::OnEnable() {
    if (playOnEnable) StartTween();
}
