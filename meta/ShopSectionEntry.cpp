#include "meta/ShopSectionEntry.h"

#include "core/data/DataService.h"
#include "core/localization/LocalizationService.h"
#include "meta/MetaLayout.h"
#include "platform/engine/GameObject.h"

void ShopSectionEntry::OnInit() {
    UIComponentOf<ShopSectionEntryFlags>::OnInit();
    engine::Transform& t = GetTransform();
    entryNameText = metalayout::FindText(t, "EntryName");
    rarityText = metalayout::FindText(t, "RarityLabel");
    rarityFlag = metalayout::FindImage(t, "RarityLabelFlag");
    entryImage = metalayout::FindImage(t, "EntryImage");
    if (engine::GameObject* g = metalayout::FindObject(t, "PriceContainer")) priceController = g->GetComponent<HUDShopPriceController>();
    if (engine::GameObject* g = metalayout::FindObject(t, "TimerContainer")) timerController = g->GetComponent<HUDTimerController>();
    engine::Ref<ShopSectionEntry> self(this);
    if (auto* b = GetGameObject().GetComponentInChildren<ui::Button>(true))
        b->onClick.AddListener([self] {
            if (ShopSectionEntry* e = self.Get())
                if (e->onPressed) e->onPressed(e->index);
        });
}

void ShopSectionEntry::SetExpireDate(const std::string& expiresAt) {
    if (HUDTimerController* timer = timerController.Get()) usesExpireTime = timer->SetExpiresAt(expiresAt);
}

void ShopSectionEntry::SetPriceData(const std::optional<ShopEntryPriceData>& price) {
    if (HUDShopPriceController* p = priceController.Get()) {
        p->priceData = price;
        p->MarkDirty();
    }
}

void ShopSectionEntry::OnUpdate() {
    UIComponentOf<ShopSectionEntryFlags>::OnUpdate();
    if (!IsDirty()) return;
    Render();
    MarkClean();
}

void ShopSectionEntry::Render() {
    if (ui::CanvasGroup* group = GetCanvasGroup()) group->SetAlpha(canPurchase ? 1.0f : 0.8f);
    DataService* data = DataService::Instance();
    std::string name = sku;
    if (data) {
        if (category == "Cosmetic") {
            auto c = data->GetCosmeticBySku(sku);
            if (c && c->parentId != -1) c = data->GetCosmeticById(c->parentId);
            if (c) name = c->name;
        } else if (category == "Pet") {
            if (auto p = data->GetPetBySku(sku)) name = TranslateOrKey(p->name);
        } else if (category == "Dance") {
            if (auto d = data->GetEmoteDanceBySku(sku)) name = TranslateOrKey(d->name);
        }
    }
    if (entryNameText) entryNameText->SetText(name);
    if (rarityText) rarityText->SetText(TranslateOrKey(rarity));
    if (rarityFlag && data) rarityFlag->color = data->GetColorByRarity(rarity);
    if (HUDShopPriceController* p = priceController.Get()) p->MarkDirty();
}
