/*
 * Fills and places the panel that describes one item. Each SetData overload writes the name and
 * rarity, swaps in a preview of the right type and hands it the item; showing the panel is a
 * separate step. The preview is borrowed from a pool and follows the panel's Show and Hide. While
 * the panel is visible, OnUpdate watches for a press outside it.
 */
#include "meta/CosmeticRoomEntryInfo.h"

#include "core/localization/LocalizationService.h"
#include "characters/CosmeticPreview.h"
#include "characters/FakeCharacterPreview.h"
#include "characters/PetPreview.h"
#include "core/data/DataService.h"
#include "core/pools/PoolManager.h"
#include "ui/Layout.h"
#include "online/ShopService.h"
#include "platform/input/Input.h"
#include "platform/ui/RectTransformUtility.h"

void CosmeticRoomEntryInfo::OnInit() {
    UIComponent::OnInit();
    engine::Transform& t = GetTransform();
    if (engine::GameObject* g = layout::FindObject(t, "ItemPreview")) previewContiner = &g->GetTransform();
    if (engine::GameObject* g = layout::FindObject(t, "ItemRarity")) entryRarityImage = g->GetComponent<ui::Image>();
    entryName = layout::FindText(t, "ItemName");
}

void CosmeticRoomEntryInfo::SetHeader(const std::string& name, const std::string& sku) {
    if (ui::Text* text = entryName.Get()) text->SetText(TranslateDataName(name));
    entryDataSku = sku;
    ShopService* shop = ShopService::Instance();
    if (shop && shop->GetItemBySku(sku))
        SetRarity(shop->GetRarityFromSku(sku));
    else
        SetRarity("None");
}

void CosmeticRoomEntryInfo::SetData(const std::shared_ptr<const DataCosmetic>& item) {
    if (!item) return;
    SetHeader(item->name, item->sku);
    SetPreview("Cosmetic");
    // The cast gives null when no preview was obtained or it has another type; the header is then
    // still filled, only the preview gets no data.
    if (auto* p = dynamic_cast<CosmeticPreview*>(currentPreview.Get())) p->SetCosmeticData(item, "None");
}

void CosmeticRoomEntryInfo::SetData(const std::shared_ptr<const DataPet>& item) {
    if (!item) return;
    SetHeader(item->name, item->sku);
    SetPreview("Pet");
    if (auto* p = dynamic_cast<PetPreview*>(currentPreview.Get())) p->SetPetData(item, "None");
}

void CosmeticRoomEntryInfo::SetData(const std::shared_ptr<const DataEmoteDance>& item) {
    if (!item) return;
    SetHeader(item->name, item->sku);
    SetPreview("Dance");
    if (auto* p = dynamic_cast<EmotePreview*>(currentPreview.Get())) p->SetEmoteData(item, "None");
}

void CosmeticRoomEntryInfo::SetRarity(const std::string& rarity) {
    ui::Image* tag = entryRarityImage.Get();
    if (!tag) return;
    if (rarity == "None") {
        tag->GetGameObject().SetActive(false);
        return;
    }
    tag->GetGameObject().SetActive(true);
    if (DataService* data = DataService::Instance()) tag->color = data->GetColorByRarity(rarity);
}

void CosmeticRoomEntryInfo::ReleasePreview() {
    ItemPreviewBase* held = currentPreview.Get();
    // The reference is cleared before the object goes back to the pool, so the panel no longer
    // points at something another user may take.
    currentPreview.Reset();
    if (!held) return;
    if (PoolManager* pools = PoolManager::Instance()) pools->ReleaseObject(&held->GetGameObject());
}

void CosmeticRoomEntryInfo::SetPreview(const std::string& type) {
    // The old preview is given back before the next is requested, so the panel holds at most one
    // at a time.
    ReleasePreview();
    ItemPreviewBase* preview = ItemPreviewBase::GetPreviewForRewardType(type, previewContiner.Get());
    currentPreview = preview;
    if (!preview) return;
    preview->SetCameraMargin(0.5f);
    engine::Ref<CosmeticRoomEntryInfo> self(this);
    // The preview may report failure after this call has returned, so the callback reaches the
    // panel through a Ref and closes it if it still exists.
    preview->SetOnFailedToCreateItem([self] {
        if (CosmeticRoomEntryInfo* info = self.Get()) info->Hide(false);
    });
}

void CosmeticRoomEntryInfo::SetPosition(float position, float direction) {
    ui::RectTransform* rt = GetRectTransform();
    if (!rt) return;
    // Shifts the panel by half its width to the side given by direction. With position 100 and
    // width 300, direction 1 gives x = 250 and -1 gives -50, so with a centred pivot one edge lies
    // at position.
    rt->SetAnchoredPosition({position + rt->GetRect().width * direction * 0.5f, 0});
}

void CosmeticRoomEntryInfo::Show(bool skipAnimation) {
    UIComponent::Show(skipAnimation);
    if (ItemPreviewBase* p = currentPreview.Get()) p->Show(false);
}

void CosmeticRoomEntryInfo::Hide(bool skipAnimation) {
    UIComponent::Hide(skipAnimation);
    if (ItemPreviewBase* p = currentPreview.Get()) p->Hide(false);
}

void CosmeticRoomEntryInfo::TestCosmetic(int32_t id) {
    DataService* data = DataService::Instance();
    if (!data) return;
    data->FetchGameData();
    // If the lookup yields null, SetData returns at once and the panel keeps its former content.
    SetData(data->GetCosmeticById(id));
}

void CosmeticRoomEntryInfo::OnUpdate() {
    if (!IsVisible()) return;
    const input::Input& in = input::Input::Current();
    if (!in.GetMouseButtonDown(0)) return;
    ui::RectTransform* area = clickArea.Get();
    // A press inside clickArea keeps the panel open; when no area is set, a press anywhere closes
    // it.
    if (area && ui::RectTransformUtility::RectangleContainsScreenPoint(*area, in.MousePosition())) return;
    Hide(false);
}
