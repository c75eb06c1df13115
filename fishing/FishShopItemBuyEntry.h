#pragma once
// A card of the fish shop's buy tab: price, required level and the purchased mark.
#include <cstdint>
#include <functional>

#include "fishing/FishShopItemEntry.h"

class FishShopItemBuyEntry : public FishShopItemEntry {
public:
    engine::Ref<ui::Button> buyButton;
    engine::Ref<ui::Text> itemCostText, requiredlevelText;
    std::function<void(uint8_t, int)> onBuyItem;
    engine::Ref<engine::GameObject> purchasedEntry, requiredLevelEntry;

    void OnInit() override;
    void Render() override;
    void SetPurchased(bool value);
    void OnBuyButton();
};
