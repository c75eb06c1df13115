#pragma once
// A card of the fish shop's sell tab: one fish, its price and weight; a tap selects it for sale.
#include <cstdint>
#include <functional>

#include "fishing/FishShopItemEntry.h"

class FishShopItemSellEntry : public FishShopItemEntry {
public:
    engine::Ref<engine::GameObject> highlight, ribbon;
    engine::Ref<ui::Text> sellPriceText, weightText;
    engine::Ref<ui::Button> selectItemButton;
    int totalItems = -1;
    int currentAmountToSell = 0;
    float weight = 0;
    bool isSelected = false;
    std::function<void(uint8_t, int, float)> onSelectedItem;

    // floor(((weight - min) / (max - min) + 0.5) x sellCredits); a kind whose weights span
    // nothing sells at half its credits.
    static int UnitPrice(const DataFishingItem& item, float weight);

    void OnInit() override;
    void Render() override;
    void ResetEntry() override;
    void DisableEntry() override;
    void SetItemAmount(int amount);
    void SendItemToSell();
    void SetIsSelected(bool value);
    void OnSelectButton();
    bool IsSelected() const { return isSelected; }
    float GetWeight() const { return weight; }
    void SetTotalItems(int value) { totalItems = value; }
    void SetWeightValue(float value) { weight = value; }
};
