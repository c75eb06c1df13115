/*
 * Draws the sell button from priceValue and isInteractable and passes clicks to onSell. The
 * setters only store their values, so a caller sets both and then marks the button dirty; the next
 * OnUpdate draws it once and clears the flag.
 */
#include "fishing/FishShopSellButton.h"

#include "core/localization/LocalizationService.h"
#include "fishing/FishingItemDisplay.h"

void FishShopSellButton::OnInit() {
    UIComponentOf::OnInit();
    sellItemsText = GetGameObject().GetComponentInChildren<ui::Text>(true);
    button = GetGameObject().GetComponent<ui::Button>();
    deactivated = fishingdisplay::NamedObject(GetTransform(), "DeactivatedGameObject");
    shine = GetGameObject().GetComponent<UIShineEffect>();
    if (auto* b = button.Get()) {
        engine::Ref<FishShopSellButton> self(this);
        b->onClick.AddListener([self] {
            // onSell is read at click time, so it can be assigned after OnInit; until then a click
            // does nothing.
            if (auto* s = self.Get(); s && s->onSell) s->onSell();
        });
    }
}

void FishShopSellButton::OnUpdate() {
    if (!IsDirty()) return;
    Render();
    MarkClean();
}

void FishShopSellButton::Render() {
    if (auto* b = button.Get()) b->interactable = isInteractable;
    if (auto* s = shine.Get()) isInteractable ? s->Play() : s->Stop();
    fishingdisplay::SetActive(deactivated, !isInteractable);
    fishingdisplay::SetText(sellItemsText.Get(), isInteractable
                                                     ? TranslateOrKey("fishing_fish_shop_sell_items", priceValue)
                                                     : TranslateOrKey("sell"));
}
