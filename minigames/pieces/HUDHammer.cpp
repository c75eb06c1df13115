/*
 * Builds each swing as a sequence: down, back up, the swing-end event, then a short shake. The
 * base class starts it on a press and accepts no other while animSequence is set, so completion
 * has to clear that member. The hit effect runs on a separate delay rather than in the sequence.
 */
#include "minigames/pieces/HUDHammer.h"

#include "core/CompositeFormat.h"
#include "core/TimeManager.h"
#include "platform/engine/Engine.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"
#include "tasks/TaskSound.h"

void HUDHammer::OnInit() {
    HUDHandTool::OnInit();
    initialRotation = GetTransform().LocalEulerAngles().z;
}

void HUDHammer::DoAnimation() {
    CleanAnimation();
    engine::Transform* t = &GetTransform();
    const engine::Vector3 now = t->LocalEulerAngles();
    // Both halves are measured from initialRotation, not the current angle, so repeated swings
    // don't drift. At rest 10 with angle 40 the tool goes to 50 and returns to 10.
    auto down = tween::LocalRotate(t, {now.x, now.y, initialRotation + angle}, rotationSpeed);
    down->SetEase(tween::Ease::OutQuart);
    auto up = tween::LocalRotate(t, {now.x, now.y, initialRotation}, rotationSpeed);
    up->SetEase(tween::Ease::OutQuart);
    engine::Ref<HUDHammer> self(this);
    animSequence = tween::NewSequence();
    animSequence->Append(down).Append(up);
    animSequence->AppendCallback([self] {
        if (auto* h = self.Get()) h->onSwingEnd_.Raise();
    });
    animSequence->Append(tween::PunchRotation(t, {0, 0, 1.5f}, 0.1f, 50, 2));
    // Held weakly so the sequence's own handler doesn't keep it alive. The comparison below stops
    // an old sequence from clearing a newer one.
    std::weak_ptr<tween::Sequence> weak = animSequence;
    animSequence->OnComplete([self, weak] {
        HUDHammer* h = self.Get();
        if (h && h->animSequence == weak.lock()) h->animSequence.reset();
    });
    TimeManager::Instance()->Delay(
        [self] {
            HUDHammer* h = self.Get();
            engine::GameObject* vfx = h ? h->onHitVFX.Get() : nullptr;
            if (!vfx) return;
            // Off and on again restarts an effect still showing from the last swing.
            vfx->SetActive(false);
            vfx->SetActive(true);
        },
        0.1f);
    PlaySwingSFX();
}

void HUDHammer::PlaySwingSFX() {
    if (swingSFX.empty()) return;
    TaskSound::Play(isRandomSwingSFX ? StringFormat(swingSFX, GetEngine().GetRandom().Range(1, swingSFXVAriations + 1))
                                     : swingSFX);
}
