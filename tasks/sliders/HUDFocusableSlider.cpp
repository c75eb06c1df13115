/*
 * Decides when a slider has come to rest and whether it rests on the target. Two paths set
 * shouldFocus: releasing the pointer, or OnLateUpdate seeing the value still for long enough.
 * OnUpdate then counts down to CheckTarget, which snaps and reports. A new press clears
 * shouldFocus and so calls off the pending check.
 */
#include "tasks/sliders/HUDFocusableSlider.h"

#include <cmath>

#include "core/TransformExtensions.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace {
template <class T>
T* Below(engine::Transform& root, const char* name) {
    auto* t = TransformExtensions::FindRecursive(&root, name);
    return t ? t->GetGameObject().GetComponent<T>() : nullptr;
}
}  // namespace

void HUDFocusableSlider::Initialize() {
    // Runs from OnCreate and may be called by an owner too; a second pass would add a second
    // listener and lose the id of the first.
    if (isInitialized) return;
    isInitialized = true;
    auto* slider = GetGameObject().GetComponent<ui::Slider>();
    sliderReference = engine::Ref<ui::Slider>(slider);
    slideAreaRect = engine::Ref<ui::RectTransform>(Below<ui::RectTransform>(GetTransform(), "Handle Slide Area"));
    targetRect = engine::Ref<ui::RectTransform>(Below<ui::RectTransform>(GetTransform(), "Target"));
    if (auto* handle = TransformExtensions::FindRecursive(&GetTransform(), "Handle")) {
        auto* h = handle->GetGameObject().GetComponent<ImageHighligter>();
        if (!h) h = handle->GetGameObject().AddComponent<ImageHighligter>();
        h->Initialize();
        handleHighlighter = engine::Ref<ImageHighligter>(h);
    }
    if (slider) {
        engine::Ref<HUDFocusableSlider> self(this);
        listener_ = slider->onValueChanged.AddListener([self](float v) {
            if (auto* s = self.Get()) s->OnValue(v);
        });
    }
}

void HUDFocusableSlider::OnDestroy() {
    if (auto* slider = sliderReference.Get(); slider && listener_ >= 0)
        slider->onValueChanged.RemoveListener(listener_);
    listener_ = -1;
}

void HUDFocusableSlider::SetTargetValue(float value) {
    targetValue = value;
    auto* area = slideAreaRect.Get();
    auto* target = targetRect.Get();
    // The fraction is scaled by the area's height: 0.25 of a height of 400 puts the target at y
    // 100.
    if (area && target) target->SetAnchoredPosition({target->AnchoredPosition().x, area->GetRect().height * value});
}

void HUDFocusableSlider::EnableSlider(bool enable) {
    SetEnabled(enable);
    if (auto* slider = sliderReference.Get()) slider->SetEnabled(enable);
    if (auto* h = handleHighlighter.Get()) h->HighlightImage(enable);
}

void HUDFocusableSlider::ResetFocusableSlider() {
    currentFocusTime = elapsedTimeToTriggerFocus = 0;
    shouldFocus = valueChanged = false;
    currentValue = 0;
    EnableSlider(true);
    // Set without notifying, so the reset does not come back through OnValue and mark the value as
    // changed.
    if (auto* slider = sliderReference.Get()) slider->SetValueWithoutNotify(0);
}

void HUDFocusableSlider::OnValue(float value) {
    valueChanged = true;
    currentValue = value;
    auto listeners = onSliderValueChange;
    for (const auto& l : listeners)
        if (l) l(value);
}

void HUDFocusableSlider::OnUpdate() {
    if (!shouldFocus) return;
    currentFocusTime += GetEngine().GetTime().DeltaTime();
    // OnLateUpdate adds to currentFocusTime as well, so after a hold of 0.15 s at most about 0.85
    // s of the default 1 s is left to wait.
    if (currentFocusTime < timeToFocus) return;
    currentFocusTime = 0;
    shouldFocus = false;
    CheckTarget();
}

// A value left at rest starts the wait over, so onSliderFocused can be raised more than once for
// the same position.
void HUDFocusableSlider::CheckTarget() {
    if (std::fabs(currentValue - targetValue) > focusThreshold) return;
    if (auto* slider = sliderReference.Get()) slider->SetValueWithoutNotify(targetValue);
    auto listeners = onSliderFocused;
    for (const auto& l : listeners)
        if (l) l(targetValue);
}

void HUDFocusableSlider::OnLateUpdate() {
    if (shouldFocus) return;
    const bool near = std::fabs(currentValue - targetValue) <= focusThreshold;
    // Small movements within the threshold count as holding still. Elsewhere a change restarts the
    // still time and clears valueChanged, so that counting begins with the next frame that brings
    // no change.
    if (!valueChanged || near) {
        const float dt = GetEngine().GetTime().DeltaTime();
        currentFocusTime += dt;
        elapsedTimeToTriggerFocus += dt;
        if (elapsedTimeToTriggerFocus >= timeToTriggerEndDrag) {
            elapsedTimeToTriggerFocus = 0;
            shouldFocus = true;
        }
    } else {
        elapsedTimeToTriggerFocus = 0;
        valueChanged = false;
    }
}
