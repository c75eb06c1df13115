#pragma once
// The fish shop's sell counter: one card per fish held; the chosen fish are sold in one request.
#include <cstdint>
#include <map>
#include <string>

#include "fishing/FishShopBaseComponent.h"
#include "match/payloads/LocalPlayerFishingInventoryItem.h"
#include "platform/ui/Toggle.h"

class FishShopSellButton;
class FishShopItemSellEntry;

class FishShopSellComponent : public FishShopBaseComponent {
public:
    static constexpr const char* kEntryTemplate = "Prefabs/UI/Fishing/Shop/FishShopSellItemEntry";

    engine::Ref<ui::Toggle> selectAllToggle;
    engine::Ref<FishShopSellButton> sellButton;
    // "{id}:{weight:0.0}" -> the fish chosen under that key.
    std::map<std::string, LocalPlayerFishingInventoryItem> itemsToSell;

    static std::string SelectionKey(uint8_t itemId, float weight);

    void OnInit() override;
    void Render() override;
    void RenderSellItems();
    void RenderSell();
    void UpdateSelectAll();
    void SelectAll(bool on);
    void OnItemSelected(uint8_t itemId, int amount, float weight);
    int NumberOfFish() const;
    int SellingAmount() const;
    void OnTriggerSellItems();
    void SellItems();

protected:
    void OnShowing() override;
};
