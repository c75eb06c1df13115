/*
 * Runs one camera from the end of a knob turn to the lock. The knob's events start and stop the
 * noise loop and raise a flag; OnUpdate then waits, fades the static to the level the knob's angle
 * deserves, and tests for a lock. A lock disables the knob, swaps the lamps and tells the
 * listeners. After that the camera stays idle until ResetToInitialState.
 */
#include "minigames/focuscameras/HUDCameraFocus.h"

#include <cmath>

#include "core/HapticsService.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "tasks/TaskSound.h"

void HUDCameraFocus::OnStart() {
    if (auto* image = screen.Get(); image && screenStatic) {
        // The material is shared between cameras, so the level is written to an instance of it;
        // otherwise one knob would change every screen.
        image->SetMaterial(screenStatic->Instance());
        SetStatic(1);
    }
    if (auto* knob = focusKnob.Get()) {
        engine::Ref<HUDCameraFocus> self(this);
        pressed_ = knob->OnKnobPressed.AddListener([self] {
            if (auto* c = self.Get()) {
                // Stops the previous loop first, so that repeated presses do not leave an older
                // loop playing without a reference to it.
                c->TryKillStaticSFX();
                c->staticSFX = TaskSound::PlayLooping(kNoiseLoop);
            }
        });
        released_ = knob->OnKnobReleased.AddListener([self] {
            if (auto* c = self.Get()) c->TryKillStaticSFX();
        });
        ended_ = knob->OnEndKnobDrag.AddListener([self] {
            // Only raises the flag; the lock is tested later in OnUpdate. Another end during the
            // wait does not restart the timer.
            if (auto* c = self.Get()) c->shouldFocus = true;
        });
    }
}

bool HUDCameraFocus::HasStatic() const { return screen.Get() && screenStatic; }

void HUDCameraFocus::SetStatic(float value) {
    if (auto* image = screen.Get(); image && screenStatic) image->GetMaterialInstance().SetFloat(kStatic, value);
}

float HUDCameraFocus::StaticIntensity() const {
    const ui::Image* image = screen.Get();
    return image && image->Material() ? image->Material()->GetFloat(kStatic) : -1.0f;
}

float HUDCameraFocus::StaticFor() const {
    const HUDCameraKnob* knob = focusKnob.Get();
    const engine::Transform* mark = focusPoint.Get();
    if (!knob || !mark) return 1;
    // The up vectors have unit length, so the dot product is the cosine of the angle between them:
    // aligned gives 0, 60 degrees apart gives 0.5, and 90 or more gives full static.
    return 1 - engine::Mathf::Clamp01(engine::Vector3::Dot(knob->GetTransform().Up(), mark->Up()));
}

void HUDCameraFocus::SetFocusPoint(float angle) {
    if (auto* mark = focusPoint.Get()) {
        engine::Vector3 e = mark->LocalEulerAngles();
        mark->SetLocalEulerAngles({e.x, e.y, angle});
    }
}

void HUDCameraFocus::SetKnobRotationAudioStep(float step) {
    if (auto* knob = focusKnob.Get()) knob->SetRotationAudioStep(step);
}

void HUDCameraFocus::ResetToInitialState() {
    // The knob is turned back first because the static level on the next line is computed from its
    // rotation.
    if (auto* knob = focusKnob.Get()) knob->ResetKnob();
    if (HasStatic() && focusKnob.Get()) SetStatic(StaticFor());
    completed = false;
    shouldFocus = lerpFlag = false;
    elapsedShouldFocusTime = elapsedFocusTime = 0;
    if (auto* g = offLight.Get()) g->SetActive(true);
    if (auto* g = onLight.Get()) g->SetActive(false);
    TryKillStaticSFX();
}

void HUDCameraFocus::OnUpdate() {
    if (completed) return;
    const float dt = GetEngine().GetTime().DeltaTime();
    if (shouldFocus) {
        elapsedShouldFocusTime += dt;
        if (elapsedShouldFocusTime >= timeToFocus) {
            shouldFocus = false;
            elapsedShouldFocusTime = 0;
            if (HasStatic()) {
                // The fade runs from the level now on screen to the level for the knob's present
                // angle. Both ends are fixed here, so turning the knob during the fade does not
                // alter the target.
                targetStaticValue = StaticFor();
                currentStaticValue = StaticIntensity();
                elapsedFocusTime = 0;
                lerpFlag = true;
            }
        }
    }
    if (lerpFlag) {
        // A fade time of zero would divide by zero, so the factor 1 is used and the target is
        // reached at once.
        SetStatic(engine::Mathf::Lerp(currentStaticValue, targetStaticValue,
                                      focusLerpTime > 0 ? elapsedFocusTime / focusLerpTime : 1));
        elapsedFocusTime += dt;
        if (elapsedFocusTime >= focusLerpTime) {
            lerpFlag = false;
            elapsedFocusTime = 0;
            // With the default times this comes about two seconds after the turn ended: one of
            // waiting and one of fading.
            TriggerFocusLock();
        }
    }
    // The noise follows the knob's angle directly, without the wait or the fade, so the player can
    // hear how near the mark is.
    if (auto* noise = staticSFX.Get(); noise && noise->IsPlaying()) noise->volume = StaticFor();
}

void HUDCameraFocus::TriggerFocusLock() {
    HUDCameraKnob* knob = focusKnob.Get();
    const engine::Transform* mark = focusPoint.Get();
    // A knob still being turned must not lock under the finger.
    if (!knob || !mark || knob->IsFocusing()) return;
    // Rounding can push the dot product slightly past 1, for which acos returns NaN; the clamp
    // prevents that.
    const float cosine = engine::Mathf::Clamp(engine::Vector3::Dot(mark->Up(), knob->GetTransform().Up()), -1.0f, 1.0f);
    const float angle = std::acos(cosine) * 57.29578f;
    // With the default threshold of 7, a knob 5 degrees off locks and one 10 degrees off does not.
    if (angle > threshold) return;
    SetStatic(0);
    knob->SetCanFocus(false);
    knob->SetIsFocusing(false);
    // The upper bound is exclusive, so the variant is 1, 2 or 3.
    const int variant = GetEngine().GetRandom().Range(1, 4);
    TaskSound::Play("Sounds/SFX/SFX_CameraFixed" + std::to_string(variant));
    PlayHaptic(haptics::HapticType::LightImpact);
    TryKillStaticSFX();
    // The task widget counts these events, so a camera must report just once between resets.
    if (!completed) {
        if (auto* g = offLight.Get()) g->SetActive(false);
        if (auto* g = onLight.Get()) g->SetActive(true);
        OnFocused.Invoke();
    }
    completed = true;
}

void HUDCameraFocus::TryKillStaticSFX() { TaskSound::Stop(staticSFX); }

void HUDCameraFocus::OnDestroy() {
    if (auto* knob = focusKnob.Get()) {
        // A negative id means OnStart never subscribed to that event.
        if (pressed_ >= 0) knob->OnKnobPressed.RemoveListener(pressed_);
        if (released_ >= 0) knob->OnKnobReleased.RemoveListener(released_);
        if (ended_ >= 0) knob->OnEndKnobDrag.RemoveListener(ended_);
    }
    pressed_ = released_ = ended_ = -1;
    TryKillStaticSFX();
}
