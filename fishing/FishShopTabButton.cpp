/*
 * Reports a click together with the tab's own type and swaps its picture to match the selected
 * type.
 */
#include "fishing/FishShopTabButton.h"

#include "platform/engine/GameObject.h"

void FishShopTabButton::OnCreate() {
    tabImage = GetGameObject().GetComponent<ui::Image>();
    tabButton = GetGameObject().GetComponent<ui::Button>();
    if (auto* b = tabButton.Get()) {
        engine::Ref<FishShopTabButton> self(this);
        b->onClick.AddListener([self] {
            if (auto* tab = self.Get(); tab && tab->onTabClicked) tab->onTabClicked(tab->type);
        });
    }
}

void FishShopTabButton::SetSprite(DataFishingType selected) {
    auto* image = tabImage.Get();
    if (!image) return;
    auto& sprite = selected == type ? activeSprite : unactiveSprite;
    // Without a sprite for the new state, the image keeps the one it already shows.
    if (sprite) image->sprite = sprite;
}
