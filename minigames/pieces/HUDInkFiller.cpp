/*
 * Drives pouring from tilt to stream to sound. StartInkPour locks dragging and tilts the bottle;
 * when the tilt ends, DisplayInkStream grows the stream, and once that is done isDroppingInk lets
 * OnUpdate raise onDropInk. StopInkPour clears both flags, runs the stream out and tilts the
 * bottle back. The stream is one material value: 0 is none, 0.5 full and 1 run out. Tweens live in
 * rotateTween and renderInkStream, which are killed before being replaced.
 */
#include "minigames/pieces/HUDInkFiller.h"

#include <cmath>

#include "core/HapticsService.h"
#include "core/Singleton.h"
#include "core/TransformExtensions.h"
#include "core/audio/AudioManager.h"
#include "minigames/pieces/HUDInkWell.h"
#include "platform/input/Input.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"
#include "tasks/TaskSound.h"

namespace {
constexpr float kTiltTime = 0.5f;
constexpr float kStreamTime = 0.25f;
}  // namespace

void HUDInkFiller::Initialize() {
    // A second run would add another drag listener and lose the id of the first, which OnDestroy
    // needs.
    if (isInitalized) return;
    isInitalized = true;
    rectTransform = engine::Ref<ui::RectTransform>(GetGameObject().GetComponent<ui::RectTransform>());
    if (engine::Transform* body = TransformExtensions::FindRecursive(&GetTransform(), "InkBody"))
        inkBodyRenderer = engine::Ref<ui::Image>(body->GetGameObject().GetComponent<ui::Image>());
    if (engine::Transform* stream = TransformExtensions::FindRecursive(&GetTransform(), "InkVFX"))
        inkBodyRect = engine::Ref<ui::RectTransform>(stream->GetGameObject().GetComponent<ui::RectTransform>());
    dragComponent = engine::Ref<HUDDraggeableItem>(GetGameObject().GetComponent<HUDDraggeableItem>());
    if (HUDDraggeableItem* drag = dragComponent.Get()) {
        drag->Initialize();
        engine::Ref<HUDInkFiller> self(this);
        dragId_ = drag->AddOnDrag([self](HUDDraggeableItem&) {
            if (auto* f = self.Get()) f->onDraging_.Raise();
        });
    }
}

void HUDInkFiller::OnDestroy() {
    if (HUDDraggeableItem* drag = dragComponent.Get()) drag->RemoveOnDrag(dragId_);
}

void HUDInkFiller::OnDisable() {
    // These kills skip the completion handlers, so a disabled filler does not go on to the next
    // stage of the pour.
    KillTween(renderInkStream);
    TryKillInkPourSFX();
    KillTween(rotateTween);
}

void HUDInkFiller::KillTween(tween::TweenPtr& t) {
    // The member is emptied before the kill, so OnKill handlers find nothing left to reset.
    tween::TweenPtr running = std::move(t);
    if (running && running->IsActive()) running->Kill(false);
}

void HUDInkFiller::SetShown(engine::Ref<engine::GameObject>& g, bool shown) {
    if (auto* o = g.Get()) o->SetActive(shown);
}

void HUDInkFiller::ApplyDrag() {
    // Both conditions must hold. After a pour canDrag is true again, yet dragging stays off until
    // the pointer has been released.
    if (HUDDraggeableItem* drag = dragComponent.Get()) drag->SetCanDrag(canDrag && !shouldReleasePointer);
}

void HUDInkFiller::SetCanDrag(bool value) {
    canDrag = value;
    ApplyDrag();
}

void HUDInkFiller::SetShouldReleasePointer(bool value) {
    shouldReleasePointer = value;
    ApplyDrag();
}

float HUDInkFiller::CompletionValue() const {
    const ui::Image* body = inkBodyRenderer.Get();
    return body && body->Material() ? body->Material()->GetFloat(kCompletionValue) : 0.0f;
}

void HUDInkFiller::SetCompletionValue(float v) {
    ui::Image* body = inkBodyRenderer.Get();
    if (body && body->Material()) body->Material()->SetFloat(kCompletionValue, v);
}

void HUDInkFiller::RotateTo(float z, bool thenDisplay) {
    KillTween(rotateTween);
    engine::Ref<HUDInkFiller> self(this);
    auto t = tween::Rotate(&GetTransform(), {0, 0, z}, kTiltTime, tween::RotateMode::Fast);
    t->OnComplete([self, z, thenDisplay] {
        HUDInkFiller* f = self.Get();
        if (!f) return;
        // Sets the exact final angle before the next stage begins.
        f->GetTransform().SetEulerAngles({0, 0, z});
        if (thenDisplay) f->DisplayInkStream();
    });
    // A bare pointer used just for comparison: it doesn't keep the tween alive, and a tween that
    // ends late can't clear its successor.
    const tween::Tween* me = t.get();
    t->OnKill([self, me] {
        auto* f = self.Get();
        if (f && f->rotateTween.get() == me) f->rotateTween.reset();
    });
    rotateTween = t;
}

void HUDInkFiller::StartInkPour() {
    isPouringInk = true;
    KillTween(rotateTween);
    SetShouldReleasePointer(true);
    SetCanDrag(false);
    if (HUDDraggeableItem* drag = dragComponent.Get()) drag->ReturnToReleaseScale(false);
    // Ink starts dropping about 0.75 s after this call: 0.5 s of tilt and 0.25 s of stream growth.
    RotateTo(dropAngle, true);
    PlayHaptic(haptics::HapticType::LightImpact);
}

tween::TweenPtr HUDInkFiller::TweenStream(float end, std::function<void(HUDInkFiller&)> onDone) {
    engine::Ref<HUDInkFiller> self(this);
    // Animates streamValue_ and copies it to the material. The tween starts from whatever the
    // getter returns, so callers must set streamValue_ beforehand.
    auto t = tween::To<float>(
        [self]() -> float {
            auto* f = self.Get();
            return f ? f->streamValue_ : 0.0f;
        },
        [self](const float& v) {
            if (auto* f = self.Get()) {
                f->streamValue_ = v;
                f->SetCompletionValue(v);
            }
        },
        end, kStreamTime);
    t->OnComplete([self, end, onDone] {
        HUDInkFiller* f = self.Get();
        if (!f) return;
        // Writes the exact end value before onDone moves on to the next stage.
        f->SetCompletionValue(end);
        onDone(*f);
    });
    const tween::Tween* me = t.get();
    t->OnKill([self, me] {
        auto* f = self.Get();
        if (f && f->renderInkStream.get() == me) f->renderInkStream.reset();
    });
    t->SetAliveCheck([self] { return self.Get() != nullptr; });
    return t;
}

void HUDInkFiller::DisplayInkStream() {
    KillTween(renderInkStream);
    streamValue_ = 0;
    SetShown(startVFX, true);
    renderInkStream = TweenStream(0.5f, [](HUDInkFiller& f) {
        SetShown(f.endVFX, true);
        f.PlayPourInkSFX();
        f.isDroppingInk = true;
    });
}

void HUDInkFiller::HideInkStream() {
    // The run-out starts from a full stream even if the growth was cut short, and ends at 1.
    streamValue_ = 0.5f;
    SetShown(startVFX, false);
    renderInkStream = TweenStream(1.0f, [](HUDInkFiller& f) {
        SetShown(f.endVFX, false);
        f.RotateTo(0, false);
    });
}

void HUDInkFiller::StopInkPour() {
    // Clearing the flags first stops the drops at once, although the stream and the tilt still
    // take time to finish.
    isPouringInk = false;
    isDroppingInk = false;
    SetCanDrag(true);
    KillTween(rotateTween);
    // Also cancels a stream that is still growing, whose completion would otherwise set
    // isDroppingInk again after the stop.
    KillTween(renderInkStream);
    HideInkStream();
    TryKillInkPourSFX();
}

engine::Routine HUDInkFiller::PourSound() {
    // Stays 0 when there is no audio manager or clip, and the loop then follows without a wait for
    // the opening sound.
    float length = 0;
    if (auto* sound = AudioManager::Instance()) {
        audio::AudioSource* start = sound->Play(START_POUR_SFX, AudioType::Effect, 1);
        if (start && start->clipData) length = start->clipData->length;
    }
    co_await engine::Seconds{length};
    pourInkLoop = TaskSound::PlayLooping(POUR_INK_LOOP);
    // The routine ends here, so its handle is dropped and TryKillInkPourSFX won't try to stop it.
    startPourSFX = {};
}

void HUDInkFiller::PlayPourInkSFX() {
    // Ends any earlier pour sound, so two loops can't overlap.
    TryKillInkPourSFX();
    startPourSFX = StartRoutine(PourSound());
}

void HUDInkFiller::TryKillInkPourSFX() {
    // Stopping the routine during its wait keeps the loop from starting after the pour is over.
    if (startPourSFX) StopRoutine(startPourSFX);
    startPourSFX = {};
    TaskSound::Stop(pourInkLoop);
}

void HUDInkFiller::SetInkStreamHeight(const HUDInkWell& inkWell) {
    const ui::RectTransform* self = rectTransform.Get();
    const ui::RectTransform* well = inkWell.GetRectTransform();
    const ui::RectTransform* column = inkWell.GetFillArea();
    ui::RectTransform* stream = inkBodyRect.Get();
    if (!self || !well || !column || !stream) return;
    // The stream spans the gap from the filler to the ink surface. With the filler 300 above the
    // well, the column at 50 and 100 tall, and progress 0.4, the height is |300 - 50| - 40 = 210.
    // The anchored positions of filler and well are subtracted directly, so both must be measured
    // from the same origin.
    const float dy = (self->AnchoredPosition() - well->AnchoredPosition()).y;
    const float h =
        std::fabs(dy - column->AnchoredPosition().y) - column->Size().y * inkWell.GetNormalizedFillProgress();
    stream->SetSizeDelta({stream->SizeDelta().x, h});
}

void HUDInkFiller::ResetInkFiller() {
    isPouringInk = false;
    isDroppingInk = false;
    // Lifts the wait for a release as well, so dragging works straight after a reset.
    shouldReleasePointer = false;
    canDrag = true;
    if (HUDDraggeableItem* drag = dragComponent.Get()) {
        drag->ReturnToInitialPosition(false);
        drag->SetCanDrag(true);
    }
    GetTransform().SetLocalEulerAngles({0, 0, 0});
    SetCompletionValue(0);
    SetShown(startVFX, false);
    SetShown(endVFX, false);
    // Drop listeners are removed by each reset, so an owner must subscribe again afterwards. Drag
    // listeners stay.
    onDropInk_.Clear();
}

void HUDInkFiller::OnUpdate() {
    if (isPouringInk && isDroppingInk) {
        // Raised once per update, so a listener that adds ink has to scale by frame time if the
        // fill rate is to be steady.
        onDropInk_.Raise();
    } else if (!isPouringInk && !isDroppingInk && shouldReleasePointer && !input::Input::Current().GetMouseButton(0)) {
        // Waits until the pour is over and the button is up, so the bottle doesn't jump back to a
        // pointer still held down.
        SetShouldReleasePointer(false);
    }
}
