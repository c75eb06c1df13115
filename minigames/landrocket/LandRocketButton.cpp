/*
 * Turns pointer input into button events: a press only sets a flag, which OnUpdate reports each
 * frame while canPress holds, and release reports false.
 */
#include "minigames/landrocket/LandRocketButton.h"

#include "core/HapticsService.h"

void LandRocketButton::OnPointerDown(ui::PointerEventData&) {
    if (!canPress) return;
    pressed = true;
    PlayHaptic(haptics::HapticType::LightImpact);
}

void LandRocketButton::OnPointerUp(ui::PointerEventData&) {
    if (!canPress) return;
    pressed = false;
    OnButtonPressed.Invoke(false);
}

void LandRocketButton::OnUpdate() {
    if (canPress && pressed) OnButtonPressed.Invoke(true);
}
