#include "minigames/pieces/SpinToMatch.h"

#include <cmath>
#include <cstdlib>

#include "core/HapticsService.h"
#include "minigames/pieces/ChildComponent.h"
#include "core/audio/AudioManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Random.h"
#include "tasks/pieces/UIOutline.h"

namespace spin_to_match {

void ShowText(const engine::Ref<ui::Text>& label, const std::string& text) {
    if (auto* t = label.Get()) t->SetText(text);
}

}  // namespace spin_to_match

void SpinToMatch::OnSetup() {
    engine::Transform& root = GetTransform();
    startValueText = ChildComponent::Find<ui::Text>(root, "StartValue");
    currentValueText = ChildComponent::Find<ui::Text>(root, "CurrentValue");
    requiredValueText = ChildComponent::Find<ui::Text>(root, "RequiredValue");
    handlerImage = ChildComponent::Find<ui::Image>(root, "Handler");
    if (auto* handle = handlerImage.Get()) handle->GetMaterialInstance();
    sliderControl = ChildComponent::Find<ui::Knob>(root, "Slider");
    if (auto* knob = sliderControl.Get()) {
        engine::Ref<SpinToMatch> self(this);
        knobListener_ = knob->onValueChanged.AddListener([self](float v) {
            // A knob that turns past a full turn reports its place within the turn.
            if (auto* w = self.Get()) w->SetValue(v - std::floor(v));
        });
    }
}

void SpinToMatch::OnOpen() {
    LocalTaskWidget::OnOpen();
    completed = false;
    boundSize = std::abs(minMaxValues.x - minMaxValues.y);
    if (generateRandom) {
        auto& random = GetEngine().GetRandom();
        requiredValue = random.Range(minMaxValues.x, minMaxValues.y);
        const int r = random.Range(minMaxValues.x, minMaxValues.y);
        currentValue = boundSize != 0 ? (requiredValue + r) % boundSize : 0;
    } else {
        currentValue = minMaxValues.x;
        requiredValue = minMaxValues.y - 1;
    }
    SetVFX(handlerImage.Get(), true);
    if (auto* knob = sliderControl.Get()) {
        knob->blocked = false;
        const float perTurn = valuesPerTurn != 0 ? valuesPerTurn : static_cast<float>(boundSize);
        if (perTurn != 0) knob->SetAngle(static_cast<float>(currentValue) / perTurn * 360.0f);
    }
    valueChangeAudioSource = {};
    spin_to_match::ShowText(startValueText, FormatValue(currentValue));
    spin_to_match::ShowText(currentValueText, FormatValue(currentValue));
    spin_to_match::ShowText(requiredValueText, FormatValue(requiredValue));
}

void SpinToMatch::SetValue(float valueNormalized) {
    const float t = engine::Mathf::Clamp01(valueNormalized);
    const int n = static_cast<int>(
        engine::Mathf::Lerp(static_cast<float>(minMaxValues.x), static_cast<float>(minMaxValues.y), t));
    if (n != currentValue) OnSetValue(currentValue);
    currentValue = n;
}

void SpinToMatch::OnSetValue(int value) {
    spin_to_match::ShowText(currentValueText, FormatValue(value));
    spin_to_match::ShowText(startValueText, FormatValue(value));
    const audio::AudioSource* playing = valueChangeAudioSource.Get();
    if (!playing || !playing->IsPlaying())
        if (auto* sound = AudioManager::Instance())
            valueChangeAudioSource =
                engine::Ref<audio::AudioSource>(sound->Play("Sounds/SFX/" + valueChangeSound, AudioType::Effect));
    PlayHaptic(haptics::HapticType::LightImpact);
    if (requiredValue != currentValue) return;
    completed = true;
    SetVFX(handlerImage.Get(), false);
    if (auto* knob = sliderControl.Get()) knob->blocked = true;
    if (auto* sound = AudioManager::Instance())
        sound->Play(onCompleteSound.empty() ? kStepDoneSound : onCompleteSound, AudioType::Effect);
    CompletedTask();
}

std::string SpinToMatch::FormatValue(int value) { return std::to_string(value); }

void SpinToMatch::SetVFX(ui::Image* image, bool on) {
    if (!image) return;
    render::Material& m = image->GetMaterialInstance();
    m.SetFloat(UIOutline::kThickness, on ? 2.5f : 0.0f);
    m.SetFloat(UIOutline::kHighlight, on ? 0.135f : 0.0f);
    m.EnableKeyword(on ? UIOutline::kOn : UIOutline::kOff);
    m.DisableKeyword(on ? UIOutline::kOff : UIOutline::kOn);
}

void SpinToMatch::OnDestroy() {
    if (auto* knob = sliderControl.Get(); knob && knobListener_ >= 0)
        knob->onValueChanged.RemoveListener(knobListener_);
    knobListener_ = -1;
    LocalTaskWidget::OnDestroy();
}
