#pragma once
// Breathes the alpha of the UI image on its object between `minValue` and `maxValue`.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"

class AlphaBreathingAnimation : public engine::Component {
public:
    float maxValue = 0;
    float minValue = 0;
    float beatSpeed = 0;  // seconds per half cycle
    bool playOnAwake = false;
    tween::TweenPtr animationTween;
    engine::Ref<ui::Image> image;
    bool initialized = false;

    void Init();
    void StartAnimation();
    void TryStopAnimation();

protected:
    void OnCreate() override;
    void OnDestroy() override { TryStopAnimation(); }
};
