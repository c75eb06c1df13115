#pragma once
// Base of the cosmetic, emote and pet buy popups: the catalogue item's name, rarity and colour
// with a preview of the item.
#include <memory>
#include <string>

#include "characters/ItemPreviewBase.h"
#include "meta/ShopBuyPopup.h"
#include "online/records/ApiShopItem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/PopupRequests.h"

class ShopBuyItemPopup : public ShopBuyPopup<PopupBuyItemEvent> {
public:
    void OnInit() override;
    void Hide(bool skipAnimation) override;
    void SetTypeOfPreview(std::string type) { typeOfPreview = std::move(type); }

    const std::shared_ptr<ApiShopItem>& ShopItem() const { return shopItem; }
    const std::string& TypeOfPreview() const { return typeOfPreview; }

    engine::Ref<ui::Image> backgroundImage;
    engine::Ref<ui::Text> itemNameText;
    engine::Ref<ui::Text> itemRarityText;
    engine::Ref<ui::RectTransform> itemPreviewParent;
    engine::Ref<ui::Image> previewImage;
    engine::Ref<ui::Text> previewText;
    // The live preview, made on the first render and kept.
    engine::Ref<ItemPreviewBase> rewardPreview;

protected:
    void SetBuyPopup(const PopupBuyItemEvent& e) override;
    void Render() override;
    // The member's game-data record, given to the preview; false when there is none (the
    // preview stays hidden).
    virtual bool FillPreview() = 0;
    virtual std::string PreviewTypeFor(const ApiShopItem& item) const { return item.category; }

    std::shared_ptr<ApiShopItem> shopItem;
    std::string typeOfPreview;
};
