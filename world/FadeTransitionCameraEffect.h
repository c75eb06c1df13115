#pragma once
// The fade to black around match transitions: black fadeDuration after it starts, and back over
// fadeDuration once hidden, both computed from the time alone.
#include "world/CameraEffect.h"

class FadeTransitionCameraEffect : public CameraEffect {
public:
    float startedAt = 0;
    bool isFadingIn = true;
    float fadeDuration = 0.25f;

    float Alpha() const override;
    bool IsVisible() const;
    void Hide();

protected:
    void OnCreate() override;
    void OnRenderImage() override;
};
