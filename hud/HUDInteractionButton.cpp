/*
 * Keeps a HUD button's clickability and opacity in line with what is within reach. Each base
 * update asks HUDAvailability for an actor and an interactable of this button's kind, then hands
 * the answer to SetUsable. A click calls the virtual OnTriggerInteraction, so a subclass supplies
 * just the action.
 */
#include "hud/HUDInteractionButton.h"

#include "core/TransformExtensions.h"
#include "hud/HUDAvailability.h"

void HUDInteractionButton::OnInit() {
    UIComponent::OnInit();
    button = GetGameObject().GetComponent<ui::Button>();
    engine::Transform* hotKey = TransformExtensions::FindRecursive(&GetTransform(), "HotKey");
    keyLabel = hotKey ? &hotKey->GetGameObject() : nullptr;
    engine::Ref<HUDInteractionButton> self(this);
    if (ui::Button* b = button.Get())
        b->onClick.AddListener([self] {
            if (auto* s = self.Get()) s->OnTriggerInteraction();
        });
    if (engine::GameObject* k = keyLabel.Get()) k->SetActive(false);
}

// With touchRaycasts false, blocksRaycasts keeps its last value; HUDKillButton uses this while the
// player is dead or cooling down.
void HUDInteractionButton::SetUsable(bool usable, float target, bool touchRaycasts) {
    if (ui::Button* b = button.Get()) b->interactable = usable;
    if (ui::CanvasGroup* g = GetCanvasGroup()) {
        g->interactable = usable;
        if (touchRaycasts) g->blocksRaycasts = usable;
    }
    HUDAvailability::Fade(GetCanvasGroup(), target);
}

void HUDInteractionButton::UpdateAvailability(float unavailableAlpha) {
    const bool available = HUDAvailability::HasActor() && HUDAvailability::HasInteractableInReach(interactableType);
    SetUsable(available, available ? 1.0f : unavailableAlpha, true);
}

void HUDInteractionButton::OnUpdate() { UpdateAvailability(disableAlphaValue); }
