/*
 * Fills the buy popup for a single catalogue item. SetBuyPopup turns the SKU into shopItem and
 * picks the preview type; Render then draws the texts, makes the preview if there is none and has
 * the subclass's FillPreview load it. FillPreview's result decides whether the preview area is
 * visible.
 */
#include "meta/ShopBuyItemPopup.h"

#include "core/data/DataService.h"
#include "core/localization/LocalizationService.h"
#include "ui/Layout.h"
#include "meta/MetaParts.h"
#include "online/ShopService.h"

void ShopBuyItemPopup::OnInit() {
    ShopBuyPopup<PopupBuyItemEvent>::OnInit();
    engine::Transform& t = GetTransform();
    backgroundImage = layout::FindImage(t, "PopupBackground");
    itemNameText = layout::FindText(t, "ItemLabel");
    itemRarityText = layout::FindText(t, "ItemRarityLabel");
    if (engine::GameObject* g = layout::FindObject(t, "ItemPreview")) {
        itemPreviewParent = g->GetComponent<ui::RectTransform>();
        previewImage = g->GetComponent<ui::Image>();
        previewText = layout::FindText(g->GetTransform(), "PreviewLabel");
    }
}

void ShopBuyItemPopup::SetBuyPopup(const PopupBuyItemEvent& e) {
    ShopService* shop = ShopService::Instance();
    shopItem = shop ? shop->GetItemBySku(e.itemSku) : nullptr;
    if (shopItem) SetTypeOfPreview(PreviewTypeFor(*shopItem));
}

void ShopBuyItemPopup::Hide(bool skipAnimation) {
    ShopBuyPopup<PopupBuyItemEvent>::Hide(skipAnimation);
    // Hidden at once, without animation, because its parent area is switched off on the next line.
    if (ItemPreviewBase* preview = rewardPreview.Get()) preview->Hide(true);
    if (itemPreviewParent) itemPreviewParent->GetGameObject().SetActive(false);
}

void ShopBuyItemPopup::Render() {
    // An SKU unknown to the shop leaves shopItem null, so the popup closes before anything below
    // reads it.
    if (!shopItem) {
        Hide(true);
        return;
    }
    ShopBuyPopup<PopupBuyItemEvent>::Render();
    DataService* data = DataService::Instance();
    const engine::Color rarity = data ? data->GetColorByRarity(shopItem->rarity) : metaparts::kPanel;
    if (backgroundImage) backgroundImage->color = rarity;
    if (itemNameText) itemNameText->SetText(TranslateDataName(shopItem->name));
    if (itemRarityText) {
        itemRarityText->SetText(TranslateOrKey(shopItem->rarity));
    }
    // When no preview can be made the Ref stays empty, and the next Render tries again.
    if (!rewardPreview.Get() && itemPreviewParent) {
        itemPreviewParent->GetGameObject().SetActive(true);
        ItemPreviewBase* preview =
            ItemPreviewBase::GetPreviewForRewardType(typeOfPreview, &itemPreviewParent->GetTransform());
        if (ui::RectTransform* rt = preview ? preview->GetRectTransform() : nullptr) {
            rt->SetAnchors({0, 0}, {1, 1});
            rt->SetSizeDelta({0, 0});
            rt->SetAnchoredPosition({0, 0});
        }
        rewardPreview = preview;
    }
    const bool filled = FillPreview();
    if (itemPreviewParent) itemPreviewParent->GetGameObject().SetActive(filled);
    // Text stands in for the preview when the record exists but no preview object does: the type,
    // then the item's name on a second line.
    if (previewText)
        previewText->SetText(filled && !rewardPreview.Get() ? typeOfPreview + "\n" + TranslateDataName(shopItem->name)
                                                            : "");
    if (filled)
        if (ItemPreviewBase* preview = rewardPreview.Get()) preview->Show(false);
}
