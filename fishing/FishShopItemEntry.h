#pragma once
// A card of the fish shop: the item's picture, name and rarity frame; the buy and sell cards add
// their own parts.
#include <functional>
#include <memory>

#include "core/data/DataFishingItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/UIComponent.h"

enum class FishShopItemEntryFlags { Data, Disable, Reset, Count };

class FishShopItemEntry : public UIComponentOf<FishShopItemEntryFlags> {
public:
    static constexpr const char* FISH_LIMIT_FORMAT = "{0}\n<size=10><sprite=0><color=#FFFFFF> {1}</color></size>";
    static constexpr const char* kCreditsFormat = "<sprite=\"icon_fishcoin\" index=0> {0}";

    engine::Ref<ui::Image> itemImage, rarityImage;
    engine::Ref<ui::Text> itemNameText;
    engine::Ref<engine::GameObject> entryDeactivated;
    std::shared_ptr<const DataFishingItem> fishingItem;
    bool isInteractable = false;

    void OnInit() override;
    virtual void Render();
    virtual void ResetEntry() {}
    // Hides without animation and empties the card.
    virtual void DisableEntry();

    bool HasFishingData() const { return static_cast<bool>(fishingItem); }
    DataRarity GetRarity() const { return fishingItem ? fishingItem->rarity : DataRarity::Common; }
    uint8_t GetItemId() const { return fishingItem ? fishingItem->id : 0; }
    void SetCanBeInteracted(bool value) { isInteractable = value; }
    void SetDataFishingItem(std::shared_ptr<const DataFishingItem> item) { fishingItem = std::move(item); }

protected:
    void OnShowing() override { MarkDirty(FishShopItemEntryFlags::Data); }
    void OnUpdate() override;
};
