#pragma once
// The pulsing ring a hint step draws over what it talks about.
#include "platform/engine/Color.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector2.h"
#include "platform/ui/Image.h"
#include "ui/UIComponent.h"

class HintHighlight : public UIComponent {
public:
    static constexpr const char* kTemplate = "Prefabs/GenericUI/HintHighlight";

    void OnInit() override;
    void SetTargetScale(engine::Vector2 scale) { targetScale = scale; }
    void SetMinScalingRatio(float ratio) { minScalingRatio = ratio; }
    // The pulse factor at game time t: between the minimum ratio and 1, period pi seconds.
    static float PulseAt(float minRatio, float t);

    engine::Ref<ui::Image> mainImage;
    float minScalingRatio = 0.5f;
    engine::Vector2 targetScale{1, 1};
    engine::Color initialColor;
    engine::Color fadedColor;

protected:
    void OnUpdate() override;
};
