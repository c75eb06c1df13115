/*
 * Draws the common part of an item panel and leaves the record, name and preview type to subclass
 * hooks. SetShopItem must come before Render, which looks the record up again, fills the texts,
 * creates the preview if needed and then feeds and shows it. Without an item or record the panel
 * is skipped.
 */
#include "meta/HUDItemReward.h"

#include "core/data/DataService.h"
#include "core/localization/LocalizationService.h"
#include "ui/Layout.h"
#include "meta/MetaParts.h"
#include "platform/engine/GameObject.h"

void HUDItemReward::OnInit() {
    HUDReward::OnInit();
    itemNameText = layout::FindText(GetTransform(), "ItemNameLabel");
    itemRarityText = layout::FindText(GetTransform(), "ItemRarityLabel");
    if (engine::GameObject* g = layout::FindObject(GetTransform(), "ItemPreview")) {
        parentPreview = g->GetComponent<ui::RectTransform>();
        previewImage = g->GetComponent<ui::Image>();
        previewText = layout::FindText(g->GetTransform(), "PreviewLabel");
    }
}

void HUDItemReward::SetShopItem(const ApiShopItem& item) {
    apiShopItem = item;
    // The result can be ignored here because Render repeats the lookup and acts on a failure.
    LookUp(item);
}

void HUDItemReward::Hide(bool skipAnimation) {
    HUDReward::Hide(skipAnimation);
    if (ItemPreviewBase* preview = itemPreview.Get()) preview->Hide(true);
    // Render switches this container on again, so a panel can be reused after hiding.
    if (parentPreview) parentPreview->GetGameObject().SetActive(false);
}

void HUDItemReward::Render() {
    if (!apiShopItem || !LookUp(*apiShopItem)) {
        OnSkip();
        return;
    }
    SetEquipButton(false, false);
    const std::string name = DisplayName();
    if (itemNameText) itemNameText->SetText(name);
    DataService* data = DataService::Instance();
    const engine::Color colour = data ? data->GetColorByRarity(apiShopItem->rarity) : metaparts::kCard;
    if (itemRarityText) {
        itemRarityText->SetText(TranslateOrKey(apiShopItem->rarity));
        itemRarityText->color = colour;
    }
    if (parentPreview) parentPreview->GetGameObject().SetActive(true);
    // A preview from an earlier render is reused and only refilled below.
    if (!itemPreview && parentPreview) {
        ItemPreviewBase* made =
            ItemPreviewBase::GetPreviewForRewardType(apiShopItem->category, &parentPreview->GetTransform());
        // Holds checks the class first, since FillPreview casts to that same class and does
        // nothing on a mismatch.
        if (made && Holds(*made)) {
            if (ui::RectTransform* rt = made->GetRectTransform()) {
                // Anchors at opposite corners with zero size delta stretch the preview over its
                // whole container.
                rt->SetAnchors({0, 0}, {1, 1});
                rt->SetSizeDelta({0, 0});
                rt->SetAnchoredPosition({0, 0});
            }
            itemPreview = made;
        }
    }
    if (previewImage) previewImage->color = colour;
    if (previewText) previewText->SetText(itemPreview ? std::string() : apiShopItem->category + "\n" + name);
    if (ItemPreviewBase* preview = itemPreview.Get()) {
        FillPreview(*preview);
        preview->Show(false);
    }
    PlayAudio(apiShopItem->rarity);
}
