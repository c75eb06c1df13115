#include "meta/ShopBuyItemPopup.h"

#include "core/data/DataService.h"
#include "core/localization/LocalizationService.h"
#include "meta/MetaLayout.h"
#include "online/ShopService.h"

void ShopBuyItemPopup::OnInit() {
    ShopBuyPopup<PopupBuyItemEvent>::OnInit();
    engine::Transform& t = GetTransform();
    backgroundImage = metalayout::FindImage(t, "PopupBackground");
    itemNameText = metalayout::FindText(t, "ItemLabel");
    itemRarityText = metalayout::FindText(t, "ItemRarityLabel");
    if (engine::GameObject* g = metalayout::FindObject(t, "ItemPreview")) {
        itemPreviewParent = g->GetComponent<ui::RectTransform>();
        previewImage = g->GetComponent<ui::Image>();
        previewText = metalayout::FindText(g->GetTransform(), "PreviewLabel");
    }
}

void ShopBuyItemPopup::SetBuyPopup(const PopupBuyItemEvent& e) {
    ShopService* shop = ShopService::Instance();
    shopItem = shop ? shop->GetItemBySku(e.itemSku) : nullptr;
    if (shopItem) SetTypeOfPreview(PreviewTypeFor(*shopItem));
}

void ShopBuyItemPopup::Hide(bool skipAnimation) {
    ShopBuyPopup<PopupBuyItemEvent>::Hide(skipAnimation);
    if (itemPreviewParent) itemPreviewParent->GetGameObject().SetActive(false);
}

void ShopBuyItemPopup::Render() {
    if (!shopItem) {
        Hide(true);
        return;
    }
    ShopBuyPopup<PopupBuyItemEvent>::Render();
    DataService* data = DataService::Instance();
    const engine::Color rarity = data ? data->GetColorByRarity(shopItem->rarity) : metalayout::kPanel;
    if (backgroundImage) backgroundImage->color = rarity;
    if (itemNameText) itemNameText->SetText(shopItem->name);
    if (itemRarityText) {
        itemRarityText->SetText(TranslateOrKey(shopItem->rarity));
    }
    const bool filled = FillPreview();
    if (itemPreviewParent) itemPreviewParent->GetGameObject().SetActive(filled);
    if (filled) {
        if (previewText) previewText->SetText(typeOfPreview + "\n" + shopItem->name);
    }
}
