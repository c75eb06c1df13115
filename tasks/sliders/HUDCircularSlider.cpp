/*
 * Translates the knob's 0 to 1 value into an angle, a light mask and a "target reached" report.
 * OnSetup finds the mask and the knob by name and subscribes to the knob; from then on OnKnobValue
 * does the work on each change. Either piece may be absent, and the code then skips it.
 */
#include "tasks/sliders/HUDCircularSlider.h"

#include <cmath>

#include "core/TransformExtensions.h"
#include "core/audio/AudioManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Mathf.h"

void HUDCircularSlider::OnSetup() {
    if (auto* t = TransformExtensions::FindRecursive(&GetTransform(), "SliderLightMask"))
        if (auto* mask = t->GetGameObject().GetComponent<ui::Image>()) {
            mask->type = ui::Image::Type::Filled;
            mask->fillMethod = ui::Image::FillMethod::Radial360;
            mask->fillOrigin = ui::Image::Origin360Right;
            mask->SetFillAmount(1);
            sliderLightMask = engine::Ref<ui::Image>(mask);
        }
    if (auto* t = TransformExtensions::FindRecursive(&GetTransform(), "Slider"))
        if (auto* k = t->GetGameObject().GetComponent<ui::Knob>()) {
            knob = engine::Ref<ui::Knob>(k);
            engine::Ref<HUDCircularSlider> self(this);
            k->onValueChanged.AddListener([self](float v) {
                if (auto* s = self.Get()) s->OnKnobValue(v);
            });
        }
}

void HUDCircularSlider::SetTargetAngle(float value) {
    targetAngle = value;
    // Angles are mirrored for the marker: a target of 90 puts it at local z 270.
    if (auto* marker = targetObjectTransform.Get()) marker->SetLocalEulerAngles({0, 0, 360 - value});
}

void HUDCircularSlider::ResetSlider() {
    if (auto* k = knob.Get()) {
        k->blocked = false;
        k->SetAngle(initialAngle, false);
    }
    if (auto* mask = sliderLightMask.Get()) mask->SetFillAmount(1);
    if (auto* marker = targetObjectTransform.Get()) marker->GetGameObject().SetActive(true);
    reachedTargetValue = false;
}

void HUDCircularSlider::FreezeSlider() {
    if (auto* k = knob.Get()) k->blocked = true;
}

void HUDCircularSlider::OnKnobValue(float value) {
    const float v = engine::Mathf::Clamp01(value);
    const float angle = 360 * v;
    if (auto* mask = sliderLightMask.Get()) mask->SetFillAmount(1 - v);
    // Passing the target counts as well as coming near it. With target 270 and a difference of 1,
    // 269.5 is reached and 269 is not. Nothing latches here, so further changes in that range
    // report again.
    if (angle >= targetAngle || std::fabs(targetAngle - angle) < minAngleDifference) {
        if (auto* marker = targetObjectTransform.Get()) marker->GetGameObject().SetActive(false);
        reachedTargetValue = true;
        // Iterates over a copy, so a listener may change onValueReached while it runs.
        auto listeners = onValueReached;
        for (const auto& l : listeners)
            if (l) l(*this);
    }
    const auto* playing = valueChangeAudioSource.Get();
    // A new sound starts only when the last one has finished, so a fast turn does not stack copies
    // of it.
    if ((!playing || !playing->IsPlaying()) && !valueChangeSound.empty())
        if (auto* audio = AudioManager::Instance())
            valueChangeAudioSource =
                engine::Ref<audio::AudioSource>(audio->Play(valueChangeSound, AudioType::Effect, 1));
}
