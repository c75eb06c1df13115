/*
 * Connects the button's click to OnTriggerSelected; the button and the switch sprites are looked
 * up on the tab's own object at init, so they have to be there by then.
 */
#include "meta/CosmeticRoomTab.h"

void CosmeticRoomTab::OnInit() {
    UIComponent::OnInit();
    buttonSwitchSprites = GetGameObject().GetComponent<UIButtonSwitchSprites>();
    button = GetGameObject().GetComponent<ui::Button>();
    engine::Ref<CosmeticRoomTab> self(this);
    if (ui::Button* b = button.Get())
        b->onClick.AddListener([self] {
            if (CosmeticRoomTab* t = self.Get()) t->OnTriggerSelected();
        });
}

void CosmeticRoomTab::SetHighlighted(CosmeticRoomType current) {
    if (UIButtonSwitchSprites* sprites = buttonSwitchSprites.Get()) sprites->SetIsSelected(current == type);
}
