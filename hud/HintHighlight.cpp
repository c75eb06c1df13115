/*
 * Drives size and opacity from one pulse on game time, so the ring is faintest when largest.
 */
#include "hud/HintHighlight.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

void HintHighlight::OnInit() {
    UIComponent::OnInit();
    if (!mainImage) mainImage = GetGameObject().GetComponent<ui::Image>();
    if (ui::Image* image = mainImage.Get()) {
        initialColor = image->GetColor();
        fadedColor = initialColor;
        fadedColor.a = 0;
    }
}

float HintHighlight::PulseAt(float minRatio, float t) {
    const float d = (1.0f - minRatio) * 0.5f;
    // A cosine around the midpoint: with minRatio 0.5, d is 0.25, giving 1 at t = 0 and 0.5 at t =
    // pi/2.
    return minRatio + d + d * std::cos(2.0f * t);
}

void HintHighlight::OnUpdate() {
    UIComponent::OnUpdate();
    const float r = PulseAt(minScalingRatio, engine::Time::Current().GameTime());
    GetTransform().SetLocalScale({targetScale.x * r, targetScale.y * r, r});
    if (ui::Image* image = mainImage.Get()) {
        // r = 1 gives half the initial colour's weight, r = 0.5 or less all of it.
        const float k = std::clamp(1.5f - r, 0.0f, 1.0f);
        image->SetColor(engine::Color::Lerp(fadedColor, initialColor, k));
    }
}
