#pragma once
// Base of the rewards popup's panels for a won cosmetic, pet or emote: name, rarity, a preview
// and the equip button.
#include <memory>
#include <optional>
#include <string>

#include "characters/ItemPreviewBase.h"
#include "meta/HUDReward.h"
#include "online/records/ApiShopItem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

class HUDItemReward : public HUDReward {
public:
    void OnInit() override;
    void Hide(bool skipAnimation) override;
    // Keeps the catalogue item and looks its game-data record up.
    void SetShopItem(const ApiShopItem& item);
    void Render() override;
    const std::optional<ApiShopItem>& ShopItem() const { return apiShopItem; }

    engine::Ref<ui::RectTransform> parentPreview;
    engine::Ref<ui::Text> itemNameText;
    engine::Ref<ui::Text> itemRarityText;
    // The backdrop of the preview, in the rarity's colour; its label names the item only while
    // there is no live preview.
    engine::Ref<ui::Image> previewImage;
    engine::Ref<ui::Text> previewText;
    // The live preview, made on the first render from the item's category and kept.
    engine::Ref<ItemPreviewBase> itemPreview;

protected:
    // Takes the record of the item's sku; false when the game data has none.
    virtual bool LookUp(const ApiShopItem& item) = 0;
    // The name shown (the cosmetic's as stored, the others translated).
    virtual std::string DisplayName() const = 0;
    // Whether a preview is of the panel's preview class.
    virtual bool Holds(ItemPreviewBase& preview) const = 0;
    // Gives the held preview the record and the item's rarity.
    virtual void FillPreview(ItemPreviewBase& preview) = 0;

    std::optional<ApiShopItem> apiShopItem;
};
