#pragma once
// Turn the knob until the thermometer shows the required temperature in kelvin.
#include <string>
#include <utility>
#include <vector>

#include "minigames/pieces/SpinToMatch.h"
#include "platform/engine/Color.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Image.h"

class MatchTemperatureTaskWidget : public SpinToMatch {
public:
    // Colour keys by normalised value, in order.
    std::vector<std::pair<float, engine::Color>> colorGradient;
    engine::Ref<ui::Image> sliderImage;         // "SliderFill"
    engine::Ref<ui::Image> requiredValueImage;  // "CurrentValueBg"
    float currentDifference = 0;

    void SetValue(float valueNormalized) override;
    std::string FormatValue(int value) override;
    engine::Color Evaluate(float t) const;

protected:
    void OnSetup() override;
    void OnOpen() override;
};
