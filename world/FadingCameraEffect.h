#pragma once
// The alarm and vision effects: shown by fading "_Alpha" toward a target over fadeDuration;
// fading out removes the effect.
#include <functional>

#include "world/CameraEffect.h"

class FadingCameraEffect : public CameraEffect {
public:
    float fadeDuration = 0.2f;

    void FadeIn();
    // Takes the named material and fades in from nothing.
    void Begin(const std::string& material);
    // Fades to nothing, then removes the component.
    void FadeOut();
    // Fades from the current "_Alpha" to targetAlpha; a new fade takes over from a running one
    // at the value it has reached. onComplete runs once the target is reached.
    void FadeTransition(float targetAlpha, std::function<void()> onComplete);
    bool IsFading() const { return fading_; }

protected:
    void OnUpdate() override;

private:
    bool fading_ = false;
    float start_ = 0;
    float target_ = 0;
    float progress_ = 0;
    std::function<void()> onComplete_;
};
