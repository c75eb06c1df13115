/*
 * Drives a round gauge from network time. In hide-and-seek each update turns the time since the
 * round began into time remaining, and OnValueUpdate turns that into a fill amount and a gradient
 * colour; in another mode the gauge is set full and hidden.
 */
#include "hud/UiHUDGameTimer.h"

#include <algorithm>

#include "hud/MatchNetworkTime.h"
#include "match/GameRunner.h"

void UiHUDGameTimer::Show(bool skipAnimation) {
    UIComponent::Show(skipAnimation);
    OnValueUpdate(0.0f);
}

engine::Color UiHUDGameTimer::Evaluate(float t) const {
    if (colorGradient.empty()) return engine::Color::White();
    if (t <= colorGradient.front().first) return colorGradient.front().second;
    for (size_t i = 1; i < colorGradient.size(); ++i) {
        // The first key at or after t closes the pair: with keys at 0 and 0.5, t = 0.25 blends
        // them half and half.
        const auto& [t1, c1] = colorGradient[i];
        if (t <= t1) {
            const auto& [t0, c0] = colorGradient[i - 1];
            const float span = t1 - t0;
            return engine::Color::Lerp(c0, c1, span > 0 ? (t - t0) / span : 1.0f);
        }
    }
    return colorGradient.back().second;
}

void UiHUDGameTimer::OnValueUpdate(float timeRemaining) {
    // With 90 of the 360 seconds remaining, t is 0.75.
    const float t = 1.0f - timeRemaining / ROUND_SECONDS;
    if (ui::Image* fill = timerFill.Get()) {
        fill->color = Evaluate(t);
        fill->SetFillAmount(t);
    }
}

void UiHUDGameTimer::OnUpdate() {
    GameRunner* runner = GameRunner::Current();
    if (!runner || !IsVisible()) return;
    if (runner->Mode() == GameMode::HideAndSeek) {
        const uint64_t now = MatchNetworkTime::Now(), started = runner->RoundStartedAt();
        // The times are unsigned, so a start ahead of the current time counts as zero instead of
        // wrapping round.
        const uint64_t diff = now > started ? now - started : 0;
        const float elapsed = static_cast<float>(diff) / 1000.0f;
        OnValueUpdate(std::clamp(ROUND_SECONDS - elapsed, 0.0f, ROUND_SECONDS));
        return;
    }
    OnValueUpdate(0.0f);
    Hide(false);
}
