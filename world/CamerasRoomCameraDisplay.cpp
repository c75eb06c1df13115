/*
 * Drives one viewer screen through two short-lived jobs: a routine that writes the camera's name
 * and places the record dot, and a tween that runs the static intensity to its target while a
 * sound plays. Starting either job ends its predecessor, and disabling or destroying the display
 * ends the static and its sound. The target is read when a tween starts, so SetStaticValue comes
 * before PlayScreenStatic.
 */
#include "world/CamerasRoomCameraDisplay.h"

#include "core/audio/AudioManager.h"
#include "core/localization/LocalizationService.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

void CamerasRoomCameraDisplay::SetCameraNameLabel(const std::string& cameraName) {
    TryKillUpdateCameraLabel();
    cameraNameLabel = TranslateOrKey(cameraName);
    // An inactive display only stores the translated name; the visible text is written by the
    // routine.
    if (GetGameObject().ActiveInHierarchy()) updateCameraLabel = StartRoutine(UpdateCameraLabel(cameraNameLabel));
}

engine::Routine CamerasRoomCameraDisplay::UpdateCameraLabel(std::string text) {
    ui::Text* label = cameraNameText.Get();
    if (label) label->SetText(text);
    // The width is read at the end of the frame, once the new text has been laid out. The label is
    // fetched again because it may be gone after the wait.
    co_await engine::EndOfFrame{};
    label = cameraNameText.Get();
    if (auto* dot = recordDot.Get(); dot && label) {
        const float width = label->RenderedWidth();
        // With a name 120 wide and a dot 16 wide, x becomes 120 + 8 = 128; the height is kept.
        dot->SetAnchoredPosition({width + dot->SizeDelta().x * 0.5f, dot->AnchoredPosition().y});
    }
    updateCameraLabel = {};
}

void CamerasRoomCameraDisplay::TryKillUpdateCameraLabel() {
    StopRoutine(updateCameraLabel);
    updateCameraLabel = {};
}

void CamerasRoomCameraDisplay::WriteStatic(float value) {
    // This copy is what StaticIntensity reads back, so the tween works without asking the screen's
    // material.
    screenMaterial.SetFloat(kStaticIntensity, value);
    if (auto* image = screen.Get()) image->GetMaterialInstance().SetFloat(kStaticIntensity, value);
}

void CamerasRoomCameraDisplay::PlayScreenStatic() {
    TryKillStaticTween();
    // The burst starts at 1: with target 0 it clears in 0.2 seconds, with target 1 the screen
    // stays full of static.
    if (GetGameObject().ActiveSelf()) TweenScreenStatic(1, 0.2f);
}

void CamerasRoomCameraDisplay::TweenScreenStatic(float from, float duration) {
    if (!hasScreen) return;
    TryKillStaticSFX();
    if (Singleton<AudioManager>::HasInstance())
        if (auto* audio = AudioManager::Instance())
            staticSFX = audio->Play(kStaticSound, AudioType::Effect, 0.5f, true, false);
    // Written before the tween is made, whose getter takes its start from this value.
    WriteStatic(from);
    // The callbacks hold a reference that can turn empty, so they do nothing once the display is
    // destroyed.
    engine::Ref<CamerasRoomCameraDisplay> self(this);
    staticTween_ = tween::To<float>([self] { return self ? self->StaticIntensity() : 0.0f; },
                                    [self](float v) {
                                        if (self) self->WriteStatic(v);
                                    },
                                    targetStaticValue, duration);
    staticTween_->OnComplete([self] {
        if (!self) return;
        self->WriteStatic(self->targetStaticValue);
        self->TryKillStaticSFX();
    });
}

void CamerasRoomCameraDisplay::TryKillStaticSFX() {
    if (auto* source = staticSFX.Get())
        if (Singleton<AudioManager>::HasInstance())
            if (auto* audio = AudioManager::Instance()) audio->Stop(source);
    staticSFX.Reset();
}

void CamerasRoomCameraDisplay::TryKillStaticTween() {
    // The running tween is completed, then dropped.
    if (auto running = std::move(staticTween_)) running->Kill(true);
}

void CamerasRoomCameraDisplay::CleanUp() {
    TryKillStaticTween();
    TryKillStaticSFX();
}
