/*
 * Hooks a click of the button on the same object to the engine's quit request; without a button
 * nothing is hooked.
 */
#include "ui/utilities/HUDExitApplicationButton.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"

void HUDExitApplicationButton::OnCreate() {
    auto* button = GetGameObject().GetComponent<ui::Button>();
    if (!button) return;
    // The listener holds a Ref instead of this, and a click does nothing once Get returns null.
    engine::Ref<HUDExitApplicationButton> self(this);
    button->onClick.AddListener([self] {
        if (HUDExitApplicationButton* b = self.Get()) b->GetEngine().RequestQuit();
    });
}
