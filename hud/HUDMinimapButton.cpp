/*
 * Sends a click on the map button to the input service as a map key press, and keeps the "HotKey"
 * label hidden.
 */
#include "hud/HUDMinimapButton.h"

#include "core/TransformExtensions.h"
#include "core/input/InputService.h"

void HUDMinimapButton::OnInit() {
    UIComponent::OnInit();
    button = GetGameObject().GetComponent<ui::Button>();
    engine::Transform* hotKey = TransformExtensions::FindRecursive(&GetTransform(), "HotKey");
    keyLabel = hotKey ? &hotKey->GetGameObject() : nullptr;
    // The handler holds a Ref instead of a bare this, and does nothing if Get() gives null.
    engine::Ref<HUDMinimapButton> self(this);
    if (ui::Button* b = button.Get())
        b->onClick.AddListener([self] {
            if (auto* s = self.Get()) s->OnTriggerMap();
        });
    if (engine::GameObject* k = keyLabel.Get()) k->SetActive(false);
}

void HUDMinimapButton::OnTriggerMap() {
    if (auto* input = InputService::Instance()) input->TriggerMapKey();
}
