/*
 * Derives the fade's alpha from the game time since startedAt each time an image is rendered, so
 * there is no progress to store; Hide restarts that clock and reverses the direction.
 */
#include "world/FadeTransitionCameraEffect.h"

#include <algorithm>

#include "platform/engine/Time.h"

namespace {
float Now() { return engine::Time::Current().GameTime(); }
}  // namespace

void FadeTransitionCameraEffect::OnCreate() {
    startedAt = Now();
    UseMaterial("FadeTransition");
    SetAlpha(0);
}

float FadeTransitionCameraEffect::Alpha() const {
    // A fadeDuration of 0 counts as finished, which also avoids dividing by it.
    const float p = fadeDuration > 0 ? std::clamp((Now() - startedAt) / fadeDuration, 0.0f, 1.0f) : 1.0f;
    return isFadingIn ? p : 1 - p;
}

bool FadeTransitionCameraEffect::IsVisible() const { return isFadingIn || Now() - startedAt < fadeDuration; }

void FadeTransitionCameraEffect::Hide() {
    startedAt = Now();
    isFadingIn = false;
}

void FadeTransitionCameraEffect::OnRenderImage() { SetAlpha(Alpha()); }
