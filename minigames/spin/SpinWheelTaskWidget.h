#pragma once
// Spin the wheel: a gauge runs from a random start level to a marked end level as the wheel
// turns; a wheel spun all the way completes the step.
#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/engine/Color.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector2.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "tasks/LocalTaskWidget.h"
#include "tasks/sliders/HUDCircleSlider.h"

class SpinWheelTaskWidget : public LocalTaskWidget {
public:
    engine::Color startColor, endColor;
    std::string valueChangeSound;  // prefix of "Sounds/SFX/{0}{1}"
    int numberOfRandomSounds = 1;
    float sliderStartValue = 0;
    float sliderEndValue = 0;
    float currentValue = 0;
    engine::Ref<ui::Image> sliderImage;
    engine::Ref<ui::RectTransform> indicatorImage;
    engine::Ref<HUDCircleSlider> circleSlider;
    engine::Ref<audio::AudioSource> valueChangeAudioSource;
    bool isSettingUp = false;
    engine::Vector2 indicatorStartPosition;

    void PlaceIndicator();
    void OnTriggerSetValue(float value);
    void OnSetTemperature() {}

protected:
    void OnSetup() override;
    void OnOpen() override;
    void OnDestroy() override;

private:
    int wheelListener_ = -1;
};
