/*
 * Moves the alpha in a straight line from its value at the start of a fade to the target, with
 * OnUpdate adding each frame's share of fadeDuration.
 */
#include "world/FadingCameraEffect.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

void FadingCameraEffect::FadeIn() { FadeTransition(1, {}); }

void FadingCameraEffect::Begin(const std::string& material) {
    UseMaterial(material);
    SetAlpha(0);
    FadeIn();
}

void FadingCameraEffect::FadeOut() {
    // The Ref empties if the effect is destroyed first, so the callback then does nothing.
    engine::Ref<FadingCameraEffect> self(this);
    FadeTransition(0, [self] {
        if (FadingCameraEffect* effect = self.Get()) engine::Destroy(effect);
    });
}

void FadingCameraEffect::FadeTransition(float targetAlpha, std::function<void()> onComplete) {
    start_ = Alpha();
    target_ = targetAlpha;
    progress_ = 0;
    onComplete_ = std::move(onComplete);
    fading_ = true;
    SetAlpha(start_);
}

void FadingCameraEffect::OnUpdate() {
    if (!fading_) return;
    progress_ += fadeDuration > 0 ? engine::Time::Current().DeltaTime() / fadeDuration : 1.0f;
    if (progress_ < 1) {
        SetAlpha(start_ + (target_ - start_) * progress_);
        return;
    }
    // The fade ends on its target.
    SetAlpha(target_);
    // The fade is closed and the callback moved out before it runs, since it may start another
    // fade or destroy this effect.
    fading_ = false;
    if (auto done = std::move(onComplete_)) done();
}
