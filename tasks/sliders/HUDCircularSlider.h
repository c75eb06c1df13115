#pragma once
// Wraps a knob ("Slider" below it): shows the turned part of the circle with a radial light mask
// ("SliderLightMask") and reports when the knob reaches a target angle.
#include <functional>
#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Knob.h"
#include "platform/ui/RectTransform.h"

class HUDCircularSlider : public engine::Component {
public:
    float minAngleDifference = 1;
    std::string valueChangeSound;
    engine::Ref<engine::Transform> targetObjectTransform;
    bool reachedTargetValue = false;
    float targetAngle = 0, initialAngle = 0;
    engine::Ref<audio::AudioSource> valueChangeAudioSource;
    engine::Ref<ui::Image> sliderLightMask;
    engine::Ref<ui::Knob> knob;
    std::vector<std::function<void(HUDCircularSlider&)>> onValueReached;

    // Once, by the owner.
    void OnSetup();
    void SetTargetAngle(float value);
    void SetInitialAngle(float value) { initialAngle = value; }
    void ResetSlider();
    void FreezeSlider();
    bool GetReachedTargetValue() const { return reachedTargetValue; }

private:
    void OnKnobValue(float value);
};
