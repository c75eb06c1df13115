#pragma once
// Small rules the HUD controls share: the availability fade, the whole seconds left of a match
// time, and whether the local actor has an interactable of a kind within reach.
#include <cstdint>

#include "world/InteractableType.h"

namespace ui {
class CanvasGroup;
}

struct HUDAvailability {
    static constexpr float FADE_SPEED = 20.0f;
    static constexpr float DISABLE_ALPHA = 0.25f;
    // alpha + (target - alpha) * min(1, 20 * dt).
    static float FadeToward(float alpha, float target, float dt);
    // Moves the group's opacity one frame toward the target.
    static void Fade(ui::CanvasGroup* group, float target);
    // ceil((end - now) / 1000), at most Countdown::kMaxSeconds; 0 once now has reached end.
    static int SecondsLeft(uint64_t end, uint64_t now);
    // False without a local player actor.
    static bool HasActor();
    static bool HasInteractableInReach(InteractableType type);
};
