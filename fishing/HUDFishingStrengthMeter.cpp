/*
 * Shows how long the button has been held as a bar that grows with game time. Show stamps the
 * start and plays the casting sound, each visible update redraws the fill, and the release event
 * hides the widget, which fades the sound out.
 */
#include "fishing/HUDFishingStrengthMeter.h"

#include "core/EventManager.h"
#include "core/audio/AudioManager.h"
#include "core/TransformExtensions.h"
#include "fishing/FishingButtonEvents.h"
#include "fishing/FishingMath.h"
#include "match/GameRunner.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"

void HUDFishingStrengthMeter::OnInit() {
    UIWidget::OnInit();
    if (auto* bar = TransformExtensions::FindRecursive(&GetTransform(), "StrengthBar"))
        barImage_ = bar->GetGameObject().GetComponent<ui::Image>();
    if (auto* events = EventManager::Instance()) events->AddListener(this, &HUDFishingStrengthMeter::OnRelease);
    // Starts hidden, with no animation, until something calls Show.
    Hide(true);
}

void HUDFishingStrengthMeter::FadeOutSound() {
    audio::AudioSource* source = castingBarAudioSource_;
    // Cleared before the fade so that hiding followed by destruction fades the source only once.
    castingBarAudioSource_ = nullptr;
    if (source && Singleton<AudioManager>::HasInstance())
        if (auto* audio = AudioManager::Instance()) audio->FadeOutAndStop(source, 0.1f);
}

void HUDFishingStrengthMeter::OnHiding() { FadeOutSound(); }

void HUDFishingStrengthMeter::OnDestroy() {
    FadeOutSound();
    UIWidget::OnDestroy();
    if (!Singleton<EventManager>::HasInstance()) return;
    if (auto* events = EventManager::Instance()) events->RemoveListener(this, &HUDFishingStrengthMeter::OnRelease);
}

void HUDFishingStrengthMeter::Show(bool skipAnimation) {
    UIWidget::Show(skipAnimation);
    startedAt = FishingMath::GameNow();
    // Drawn at once so that the previous cast's fill isn't seen for a frame.
    Redraw();
    // A sound left from an earlier Show has to be released before its pointer is overwritten
    // below, or nothing could stop it.
    FadeOutSound();
    if (Singleton<AudioManager>::HasInstance())
        if (auto* audio = AudioManager::Instance())
            castingBarAudioSource_ = audio->Play(kCastBarSound, AudioType::Effect, 1, false);
}

float HUDFishingStrengthMeter::Fill() const {
    // With maxStrengthAt at 2, half a second gives 0.25, and anything past 2 s stays at 1. A limit
    // of zero or less counts as full, which avoids the division.
    const float f = maxStrengthAt > 0 ? (FishingMath::GameNow() - startedAt) / maxStrengthAt : 1.0f;
    return f < 0 ? 0 : (f > 1 ? 1 : f);
}

void HUDFishingStrengthMeter::Redraw() {
    if (auto* bar = barImage_.Get()) bar->SetFillAmount(Fill());
}

void HUDFishingStrengthMeter::OnUpdate() {
    UIWidget::OnUpdate();
    if (!IsVisible()) return;
    auto* runner = GameRunner::Current();
    // Without a match or local player no cast can go on, so the bar goes away without waiting for
    // a release.
    if (!runner || !runner->LocalPlayer()) {
        Hide(false);
        return;
    }
    Redraw();
}

void HUDFishingStrengthMeter::OnRelease(const FishingButtonRelease&) {
    if (IsVisible()) Hide(false);
}
