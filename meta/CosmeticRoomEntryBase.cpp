/*
 * Turns dirty flags into visible state. Fillers and tap handlers only mark flags, and OnUpdate
 * later calls the matching virtual methods, where derived entries draw their data. Clicks take the
 * opposite way, from the button to OnTriggerSelected.
 */
#include "meta/CosmeticRoomEntryBase.h"

#include "core/data/DataService.h"
#include "ui/Layout.h"
#include "online/ShopService.h"

void CosmeticRoomEntryBase::OnInit() {
    UIComponentOf<CosmeticRoomEntryFlags>::OnInit();
    MarkClean();
    button = GetGameObject().GetComponent<ui::Button>();
    engine::Ref<CosmeticRoomEntryBase> self(this);
    if (ui::Button* b = button.Get())
        b->onClick.AddListener([self] {
            if (CosmeticRoomEntryBase* e = self.Get()) e->OnTriggerSelected();
        });
    if (engine::GameObject* tag = layout::FindObject(GetTransform(), "RarityTag"))
        entryRarityImage = tag->GetComponent<ui::Image>();
}

void CosmeticRoomEntryBase::OnUpdate() {
    if (!IsDirty()) return;
    using F = CosmeticRoomEntryFlags;
    // The order decides which flag wins when several are set. Highlighting comes after
    // unhighlighting, so it prevails. Empty comes after both and after Render, so it can hide the
    // frame and lock marks and disable the button that Render enabled.
    if (IsDirty(F::Data)) Render();
    if (IsDirty(F::UnHighlighted)) OnUnHighlight();
    if (IsDirty(F::Highlighted)) OnHighlight();
    if (IsDirty(F::Empty)) SetEmptyEntry();
    if (IsDirty(F::Disabled)) SetDisableEntry();
    if (IsDirty(F::Hovered)) OnHover();
    if (IsDirty(F::UnHovered)) OnUnHover();
    MarkClean();
}

void CosmeticRoomEntryBase::OnHighlight() {
    if (engine::GameObject* h = highlight.Get()) h->SetActive(true);
    isHighlighted = true;
}

void CosmeticRoomEntryBase::OnUnHighlight() {
    if (engine::GameObject* h = highlight.Get()) h->SetActive(false);
    isHighlighted = false;
}

void CosmeticRoomEntryBase::SetLocks(bool on) {
    for (auto& lock : lockObjects)
        if (engine::GameObject* g = lock.Get()) g->SetActive(on);
}

void CosmeticRoomEntryBase::SetEmptyEntry() {
    SetLocks(false);
    if (engine::GameObject* h = highlight.Get()) h->SetActive(false);
    if (ui::Button* b = button.Get()) b->interactable = false;
    if (ui::Image* tag = entryRarityImage.Get()) tag->GetGameObject().SetActive(false);
}

void CosmeticRoomEntryBase::SetDisableEntry() {
    // Only the second lock object marks a disabled entry, so a shorter list shows no mark. The
    // button stays clickable, unlike on an empty entry.
    if (lockObjects.size() >= 2)
        if (engine::GameObject* g = lockObjects[1].Get()) g->SetActive(true);
    if (engine::GameObject* h = highlight.Get()) h->SetActive(false);
    if (ui::Button* b = button.Get()) b->interactable = true;
}

void CosmeticRoomEntryBase::SetRarity(const std::string& itemSku) {
    ui::Image* tag = entryRarityImage.Get();
    ShopService* shop = ShopService::Instance();
    // An empty sku, a missing shop and an unknown item all end as null and hide the tag.
    auto item = !itemSku.empty() && shop ? shop->GetItemBySku(itemSku) : nullptr;
    if (!item) {
        if (tag) tag->GetGameObject().SetActive(false);
        return;
    }
    if (!tag) return;
    DataService* data = DataService::Instance();
    engine::Color c = data ? data->GetColorByRarity(item->rarity) : engine::Color::White();
    // The alpha is overwritten, so the tag is equally translucent for each rarity.
    c.a = 0.8f;
    tag->color = c;
    tag->GetGameObject().SetActive(true);
}
