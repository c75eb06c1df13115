#pragma once
// Shows a slider's value over its maximum ("3/10") in the UI text on its object.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

class SliderText : public engine::Component {
public:
    engine::Ref<ui::Slider> sliderReference;
    engine::Ref<ui::Text> sliderText;

    void UpdateText(float sliderValue);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    int listenerId_ = 0;
};
