#pragma once
// Wraps a linear slider: after the player lets go (or holds still for timeToTriggerEndDrag), it
// waits timeToFocus and, when the value rests within focusThreshold of the target, snaps onto
// the target and reports it.
#include <functional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "tasks/pieces/ImageHighligter.h"

class HUDFocusableSlider : public engine::Component, public ui::IPointerDownHandler, public ui::IPointerUpHandler {
public:
    float timeToFocus = 1;
    float focusThreshold = 1;
    float timeToTriggerEndDrag = 0.15f;
    bool isInitialized = false, shouldFocus = false, valueChanged = false;
    float currentFocusTime = 0, elapsedTimeToTriggerFocus = 0;
    float targetValue = 0, currentValue = 0;
    engine::Ref<ui::RectTransform> slideAreaRect, targetRect;
    engine::Ref<ImageHighligter> handleHighlighter;
    engine::Ref<ui::Slider> sliderReference;
    std::vector<std::function<void(float)>> onSliderValueChange;
    std::vector<std::function<void(float)>> onSliderFocused;

    // Once (also at creation).
    void Initialize();
    // The target as a fraction 0..1; "Target" is placed on it.
    void SetTargetValue(float value);
    void EnableSlider(bool enable);
    void ResetFocusableSlider();

    void OnPointerDown(ui::PointerEventData&) override { shouldFocus = false; }
    void OnPointerUp(ui::PointerEventData&) override { shouldFocus = true; }

protected:
    void OnCreate() override { Initialize(); }
    void OnUpdate() override;
    void OnLateUpdate() override;
    void OnDestroy() override;

private:
    void OnValue(float value);
    void CheckTarget();
    int listener_ = -1;
};
