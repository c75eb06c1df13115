#include "meta/ShopSectionEntry.h"

#include "core/assets/AssetManager.h"
#include "core/data/DataService.h"
#include "core/localization/LocalizationService.h"
#include "core/localization/LocalizedTextExtensions.h"
#include "meta/HtmlColor.h"
#include "online/UserService.h"
#include "platform/render/Sprite.h"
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
    entryBackground = metalayout::FindImage(t, "EntryBackground");
    entryPriceBackground = metalayout::FindImage(t, "PriceBackground");
    purchasedContainer = metalayout::FindObject(t, "PurchasedContainer");
    engine::Ref<ShopSectionEntry> self(this);
    button = GetGameObject().GetComponentInChildren<ui::Button>(true);
    if (ui::Button* b = button.Get())
        b->onClick.AddListener([self] {
            UserService* users = UserService::Instance();
            if (ShopSectionEntry* e = self.Get(); e && users && users->IsLoggedIn())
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

void ShopSectionEntry::RenderBase() {
    if (ui::Button* b = button.Get()) b->interactable = canPurchase;
    if (engine::GameObject* marker = purchasedContainer.Get()) marker->SetActive(!canPurchase);
    DataService* data = DataService::Instance();
    if (!rarity.empty()) {
        if (rarityFlag && data) rarityFlag->color = data->GetColorByRarity(rarity);
        if (ui::Text* label = rarityText.Get()) {
            LocalizedTextExtensions::UpdateLocalizedFontMaterial(*label, FontTargetType::DefaultUI, FontMaterialType::PrincipalColorStroke);
            label->SetText(TranslateOrKey(rarity));
        }
    }
    if (HUDShopPriceController* p = priceController.Get()) {
        if (canPurchase) p->Show(false);
        else p->Hide(false);
        p->MarkDirty();
    }
    if (HUDTimerController* timer = timerController.Get()) {
        if (usesExpireTime) timer->Show(false);
        else timer->Hide(false);
    }
    if (visualOverrideData) RenderWithVisualOverrides();
    else RenderWithoutVisualOverrides();
    if (ui::CanvasGroup* group = GetCanvasGroup()) group->SetAlpha(canPurchase ? 1.0f : 0.8f);
}

void ShopSectionEntry::RenderWithVisualOverrides() {
    if (!visualOverrideData) return;
    if (auto c = ParseHtmlColor(visualOverrideData->backgroundColor))
        if (ui::Image* back = entryBackground.Get()) back->color = *c;
    if (auto c = ParseHtmlColor(visualOverrideData->textColor))
        if (ui::Text* name = entryNameText.Get()) name->color = *c;
}

void ShopSectionEntry::SetSprite(ui::Image* image, const std::string& path) {
    if (!image) return;
    AssetManager* assets = AssetManager::Instance();
    if (auto sprite = assets ? assets->GetAsset<render::Sprite>(path) : nullptr) image->sprite = sprite;
}

void ShopSectionEntry::Render() {
    RenderBase();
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
}
