/*
 * Maps the knob's turn onto a reading in kelvin and shows it as text, a bar fill and a background
 * colour. OnOpen draws a required value around the middle and puts knob, texts and pictures in
 * matching start positions. From then on SetValue rescales the incoming dial value, hands it to
 * SpinToMatch and refreshes the pictures and currentDifference.
 */
#include "minigames/dials/MatchTemperatureTaskWidget.h"

#include <cstdlib>

#include "core/CompositeFormat.h"
#include "minigames/pieces/NamedChild.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Mathf.h"

namespace {
// The knob sits at 235 degrees counter-clockwise (125 clockwise): a value of 0.3475, which the
// dial's scaling turns into its middle.
constexpr float kStartAngleClockwise = 360.0f - 235.0f;
constexpr float kDialScale = 0.695f;
}  // namespace

void MatchTemperatureTaskWidget::OnSetup() {
    SpinToMatch::OnSetup();
    sliderImage = NamedChild::Component<ui::Image>(GetTransform(), "SliderFill");
    // Despite the field's name this background follows the current dial position: OnOpen and
    // SetValue both tint it through Evaluate.
    requiredValueImage = NamedChild::Component<ui::Image>(GetTransform(), "CurrentValueBg");
}

engine::Color MatchTemperatureTaskWidget::Evaluate(float t) const {
    if (colorGradient.empty()) return engine::Color::White();
    if (t <= colorGradient.front().first) return colorGradient.front().second;
    for (size_t i = 1; i < colorGradient.size(); ++i) {
        const auto& [t1, c1] = colorGradient[i];
        if (t > t1) continue;
        const auto& [t0, c0] = colorGradient[i - 1];
        // With ordered keys t is above t0 and at most t1 here, so u lies in (0, 1]; keys at 0 and
        // 0.5 with t = 0.25 give u = 0.5.
        const float u = t1 > t0 ? (t - t0) / (t1 - t0) : 1.0f;
        return {c0.r + (c1.r - c0.r) * u, c0.g + (c1.g - c0.g) * u, c0.b + (c1.b - c0.b) * u, c0.a + (c1.a - c0.a) * u};
    }
    return colorGradient.back().second;
}

void MatchTemperatureTaskWidget::OnOpen() {
    LocalTaskWidget::OnOpen();
    completed = false;
    boundSize = std::abs(minMaxValues.x - minMaxValues.y);
    currentValue = static_cast<int>(static_cast<float>(boundSize) * 0.5f);
    // Integer halves round towards zero; the upper bound is excluded.
    const int d = GetEngine().GetRandom().Range((1 - boundSize) / 2, (boundSize - 1) / 2);
    // With boundSize 100 the start is 50 and d runs from -49 to 48, so the required value falls
    // between 1 and 98.
    requiredValue = currentValue + d;
    currentDifference = boundSize != 0 ? static_cast<float>(std::abs(requiredValue - currentValue)) / boundSize : 0.0f;
    SetVFX(handlerImage.Get(), true);
    if (auto* knob = sliderControl.Get()) {
        knob->blocked = false;
        knob->SetAngle(kStartAngleClockwise, false);
    }
    valueChangeAudioSource = {};
    if (auto* t = startValueText.Get()) t->SetText(FormatValue(currentValue));
    if (auto* t = currentValueText.Get()) t->SetText(FormatValue(currentValue));
    if (auto* t = requiredValueText.Get()) t->SetText(FormatValue(requiredValue));
    if (auto* fill = sliderImage.Get()) fill->SetFillAmount(0.5f);
    if (auto* bg = requiredValueImage.Get()) bg->color = Evaluate(0.5f);
}

void MatchTemperatureTaskWidget::SetValue(float valueNormalized) {
    const float n = valueNormalized / kDialScale;
    SpinToMatch::SetValue(n);
    if (boundSize != 0)
        currentDifference = static_cast<float>(std::abs(requiredValue - currentValue)) / static_cast<float>(boundSize);
    if (auto* bg = requiredValueImage.Get()) bg->color = Evaluate(n);
    // The bar keeps a tenth at each end: n = 0 fills 0.1, n = 1 fills 0.9, and the middle gives
    // the 0.5 that OnOpen sets.
    if (auto* fill = sliderImage.Get()) fill->SetFillAmount(0.1f + n * 0.8f);
}

std::string MatchTemperatureTaskWidget::FormatValue(int value) { return StringFormat("{0}K", value); }
