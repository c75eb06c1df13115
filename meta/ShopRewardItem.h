#pragma once
// One small item card of the pack and suit buy popups: picture, name and rarity tag.
#include <string>

#include "meta/ShopItemRewardFlags.h"
#include "platform/engine/Color.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/UIComponent.h"

class ShopRewardItem : public UIComponentOf<ShopItemRewardFlags> {
public:
    static constexpr const char* RARITY_COMMON = "Common";
    static constexpr const char* RARITY_UNCOMMON = "Uncommon";
    static constexpr const char* RARITY_RARE = "Rare";
    static constexpr const char* RARITY_EPIC = "Epic";
    static constexpr const char* RARITY_LEGENDARY = "Legendary";

    void OnInit() override;
    void SetSprite(std::string sprite) { entrySprite = std::move(sprite); }
    void SetItemName(std::string name) { itemName = std::move(name); }
    void SetItemRarity(std::string rarity) { itemRarity = std::move(rarity); }
    const std::string& ItemName() const { return itemName; }

    engine::Color commonColor{1, 1, 1, 1}, uncommonColor{1, 1, 1, 1}, rareColor{1, 1, 1, 1}, epicColor{1, 1, 1, 1},
        legendaryColor{1, 1, 1, 1};
    engine::Ref<ui::Text> itemNameText;
    engine::Ref<ui::Text> itemRarityText;
    engine::Ref<ui::Image> entryImage;
    engine::Ref<ui::Image> itemRarityImage;
    // The path of the sprite the card shows (none: no picture).
    std::string entrySprite;
    std::string itemName;
    std::string itemRarity;

protected:
    void OnUpdate() override;

private:
    void Render();
};
