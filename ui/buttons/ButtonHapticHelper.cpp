/*
 * Hooks Vibrate to the click of the button on the same object; the listener holds a Ref and does
 * nothing once that no longer resolves.
 */
#include "ui/buttons/ButtonHapticHelper.h"

#include "core/HapticsService.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Button.h"

void ButtonHapticHelper::OnCreate() {
    ui::Button* b = GetGameObject().GetComponent<ui::Button>();
    if (!b) return;
    engine::Ref<ButtonHapticHelper> self(this);
    b->onClick.AddListener([self] {
        if (ButtonHapticHelper* h = self.Get()) h->Vibrate();
    });
}

void ButtonHapticHelper::Vibrate() { PlayHaptic(hapticType); }
