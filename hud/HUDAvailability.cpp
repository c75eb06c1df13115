/*
 * Gives HUD elements shared helpers: easing a canvas group's opacity toward a target, counting
 * down seconds, and asking whether the local player's actor exists or has an interactable in
 * range.
 */
#include "hud/HUDAvailability.h"

#include <algorithm>
#include <cmath>

#include "core/Countdown.h"
#include "platform/engine/Engine.h"
#include "platform/ui/CanvasGroup.h"
#include "world/InteractableActor.h"
#include "world/InteractableService.h"

float HUDAvailability::FadeToward(float alpha, float target, float dt) {
    // Covers a share of the remaining distance: with a share of 0.25, going from 0 to 1 gives
    // 0.25, then 0.4375. The cap at 1 keeps a long frame from overshooting.
    return alpha + (target - alpha) * std::min(1.0f, FADE_SPEED * dt);
}

void HUDAvailability::Fade(ui::CanvasGroup* group, float target) {
    if (!group) return;
    const float dt = engine::Engine::Current().GetTime().DeltaTime();
    group->SetAlpha(FadeToward(group->GetAlpha(), target, dt));
}

int HUDAvailability::SecondsLeft(uint64_t end, uint64_t now) { return Countdown::SecondsUntil(end, now); }

namespace {
// Null without a service or a local player; both queries below then answer false.
InteractableActor* LocalActor() {
    auto* service = Singleton<InteractableService>::HasInstance() ? InteractableService::Instance() : nullptr;
    return service ? service->GetLocalPlayer() : nullptr;
}
}  // namespace

bool HUDAvailability::HasActor() { return LocalActor() != nullptr; }

bool HUDAvailability::HasInteractableInReach(InteractableType type) {
    InteractableActor* actor = LocalActor();
    return actor && actor->HasInteractableAvailableOnRange(type);
}
