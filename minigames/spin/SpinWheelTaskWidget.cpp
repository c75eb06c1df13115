/*
 * Turns wheel rotation into a gauge level that moves from a random start to a random target.
 * Opening picks both levels, resets the wheel and places the marker at the target. From then on
 * each rotation event carries the progress, which sets the fill, colour and sound, and progress
 * above 0.98 locks the wheel and completes the step.
 */
#include "minigames/spin/SpinWheelTaskWidget.h"

#include <cmath>

#include "core/HapticsService.h"
#include "core/TransformExtensions.h"
#include "core/audio/AudioManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Random.h"

void SpinWheelTaskWidget::OnSetup() {
    if (auto* t = TransformExtensions::FindRecursive(&GetTransform(), "SliderFill"))
        sliderImage = engine::Ref<ui::Image>(t->GetGameObject().GetComponent<ui::Image>());
    if (auto* t = TransformExtensions::FindRecursive(&GetTransform(), "Indicator"))
        indicatorImage = engine::Ref<ui::RectTransform>(t->GetGameObject().GetComponent<ui::RectTransform>());
    if (auto* wheel = circleSlider.Get()) {
        engine::Ref<SpinWheelTaskWidget> self(this);
        // A repeated setup replaces the earlier listener, so one rotation is not handled twice.
        if (wheelListener_ >= 0) wheel->OnWheelRotate.RemoveListener(wheelListener_);
        wheelListener_ = wheel->OnWheelRotate.AddListener([self](float v) {
            if (auto* w = self.Get()) w->OnTriggerSetValue(v);
        });
    }
    if (auto* marker = indicatorImage.Get()) indicatorStartPosition = marker->AnchoredPosition();
}

void SpinWheelTaskWidget::OnOpen() {
    LocalTaskWidget::OnOpen();
    // Resetting the wheel may report a rotation; the flag makes OnTriggerSetValue ignore it while
    // the levels are being prepared.
    isSettingUp = true;
    auto& random = GetEngine().GetRandom();
    sliderStartValue = random.Range(0.0f, 1.0f);
    // Wraps the target into the gauge's range. A start of 0.7 plus 0.6 gives 1.3 and so 0.3: the
    // target may lie below the start and the gauge then falls. Either way the two stay at least a
    // quarter of the gauge apart.
    sliderEndValue = std::fmod(sliderStartValue + random.Range(0.5f, 0.75f), 1.0f);
    if (auto* wheel = circleSlider.Get()) {
        wheel->SetCanDrag(true);
        wheel->ResetCircleSlider();
    }
    PlaceIndicator();
    valueChangeAudioSource = {};
    currentValue = 0;
    if (auto* gauge = sliderImage.Get()) {
        gauge->SetColor(startColor);
        gauge->SetFillAmount(sliderStartValue);
    }
    isSettingUp = false;
}

void SpinWheelTaskWidget::PlaceIndicator() {
    ui::RectTransform* marker = indicatorImage.Get();
    ui::Image* gauge = sliderImage.Get();
    ui::RectTransform* rect = gauge ? gauge->GetRectTransform() : nullptr;
    if (!marker || !rect) return;
    // A target of 0.3 on a fill 420 high contributes 126 to the marker's height.
    marker->SetAnchoredPosition({indicatorStartPosition.x, rect->AnchorMin().y + sliderEndValue * rect->SizeDelta().y});
}

void SpinWheelTaskWidget::OnTriggerSetValue(float value) {
    if (isSettingUp || value == currentValue) return;
    currentValue = value;
    const audio::AudioSource* playing = valueChangeAudioSource.Get();
    // A new variant is picked only after the last one has finished, so fast turning does not pile
    // up sounds.
    if (!playing || !playing->IsPlaying())
        if (auto* sound = AudioManager::Instance()) {
            const int variant = GetEngine().GetRandom().Range(1, numberOfRandomSounds + 1);
            valueChangeAudioSource = engine::Ref<audio::AudioSource>(
                sound->Play("Sounds/SFX/" + valueChangeSound + std::to_string(variant), AudioType::Effect));
        }
    if (auto* gauge = sliderImage.Get()) {
        // Progress is a share of the way, not the level itself: from 0.7 to 0.3, a progress of
        // 0.25 shows 0.6.
        gauge->SetFillAmount(engine::Mathf::Lerp(sliderStartValue, sliderEndValue, currentValue));
        gauge->SetColor(engine::Color::Lerp(startColor, endColor, currentValue));
    }
    // Stopping just short of 1 spares the player an exact hit. Dragging is turned off before
    // completion is announced, so the finished wheel cannot be dragged on.
    if (currentValue > 0.98f) {
        PlayHaptic(haptics::HapticType::LightImpact);
        if (auto* wheel = circleSlider.Get()) wheel->SetCanDrag(false);
        if (auto* sound = AudioManager::Instance()) sound->Play(kStepDoneSound, AudioType::Effect);
        CompletedTask();
    }
}

void SpinWheelTaskWidget::OnDestroy() {
    if (auto* wheel = circleSlider.Get(); wheel && wheelListener_ >= 0)
        wheel->OnWheelRotate.RemoveListener(wheelListener_);
    wheelListener_ = -1;
    LocalTaskWidget::OnDestroy();
}
