/*
 * Gives shop cards their common behaviour: parts are found by object name once, data arrives
 * through setters, and drawing waits for the next update of a dirty card. Render plays the
 * entrance once, applies the purchase state, rarity, price and timer, and ends with one of two
 * looks depending on whether override data is present. Derived cards extend Render and the look
 * methods. Parts are checked for null before use, so a template may leave some out.
 */
#include "meta/ShopSectionEntry.h"

#include "core/assets/AssetManager.h"
#include "core/data/DataService.h"
#include "core/localization/LocalizationService.h"
#include "core/localization/LocalizedTextExtensions.h"
#include "meta/HtmlColor.h"
#include "ui/Layout.h"
#include "online/UserService.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Sprite.h"
#include "platform/ui/CanvasGroup.h"

namespace {
UIComponent* ContainerOf(engine::Transform& t, const char* name) {
    engine::GameObject* g = layout::FindObject(t, name);
    return g ? g->GetComponent<UIComponent>() : nullptr;
}
}  // namespace

void ShopSectionEntry::OnInit() {
    UIComponentOf<ShopSectionEntryFlags>::OnInit();
    engine::Transform& t = GetTransform();
    button = GetGameObject().GetComponentInChildren<ui::Button>(true);
    itemContainer = ContainerOf(t, "ItemContainer");
    currencyContainer = ContainerOf(t, "CurrencyContainer");
    packContainer = ContainerOf(t, "PackContainer");
    purchasedContainer = layout::FindObject(t, "PurchasedContainer");
    entryBackground = layout::FindImage(t, "EntryBackground");
    entryBackgroundTexture = layout::FindImage(t, "BackgroundTexture");
    entryPriceBackground = layout::FindImage(t, "PriceBackground");
    if (engine::GameObject* g = layout::FindObject(t, "PriceContainer"))
        priceController = g->GetComponent<HUDShopPriceController>();
    movementAnimation = GetGameObject().GetComponent<AnchoredMovementAnimation>();
    fadeAnimation = GetGameObject().GetComponent<CanvasGroupFader>();
    // The listener holds a checked reference, so a click after the card is gone does nothing. It
    // reads index at the click, so a card refilled for another offer reports the new position.
    // Presses count only while a user is logged in.
    engine::Ref<ShopSectionEntry> self(this);
    if (ui::Button* b = button.Get())
        b->onClick.AddListener([self] {
            UserService* users = UserService::Instance();
            if (ShopSectionEntry* e = self.Get(); e && users && users->IsLoggedIn() && e->onEntryClicked)
                e->onEntryClicked(e->index);
        });
    // Invisible until the first appearance.
    if (CanvasGroupFader* fade = fadeAnimation.Get()) {
        // Initialised before the alpha is set, so that the fader is ready when it is first used.
        fade->Initialize();
        fade->SetAlpha(0);
    }
}

// The caller chooses the subtree because the search goes by name. Both fields are overwritten,
// with null where nothing is found.
void ShopSectionEntry::FindNameAndImage(engine::Transform* root, const char* nameText) {
    if (!root) return;
    entryImage = layout::FindImage(*root, "EntryImage");
    entryNameText = layout::FindText(*root, nameText);
}

void ShopSectionEntry::SetExpireDate(const std::string& expiresAt) {
    // The timer's answer is kept so that Render can show or hide it. A card without a timer leaves
    // the flag as it was.
    if (HUDTimerController* timer = timerController.Get()) usesExpireTime = timer->SetExpiresAt(expiresAt);
}

void ShopSectionEntry::SetPriceData(const ShopEntryPriceData& price) {
    if (HUDShopPriceController* p = priceController.Get()) {
        p->priceData = price;
        // Marks the price part dirty, not the card, so a price change alone does not redraw the
        // whole card.
        p->MarkDirty();
    }
}

void ShopSectionEntry::Show(bool skipAnimation) {
    UIComponentOf<ShopSectionEntryFlags>::Show(skipAnimation);
    // Showing again forces a redraw even when no data has changed.
    MarkDirty();
}

void ShopSectionEntry::OnUpdate() {
    UIComponentOf<ShopSectionEntryFlags>::OnUpdate();
    if (!IsDirty()) return;
    // Cleaning comes after rendering, the reverse of ShopSection, so a flag the card sets on
    // itself during Render does not lead to another pass.
    Render();
    MarkClean();
}

void ShopSectionEntry::Render() {
    // The entrance plays once per card, so refilling a card does not replay it. The index must be
    // set before the first render, as Prepare does, because it sets the delay: index 0 starts at
    // once and index 3 waits three steps.
    if (!initialAnimationStarted) {
        initialAnimationStarted = true;
        const float delay = static_cast<float>(index) * kAppearanceStep;
        if (CanvasGroupFader* fade = fadeAnimation.Get()) {
            fade->SetAlpha(0);
            fade->SetInitialDelay(delay);
            fade->StartTween(false);
        }
        if (AnchoredMovementAnimation* move = movementAnimation.Get())
            if (ui::RectTransform* rt = GetRectTransform()) {
                // The present position is the end of the slide, so a card at x 100 starts at 100 +
                // kSlideDistance and returns to 100. Both tweens share one delay and so start
                // together.
                const engine::Vector2 at = rt->AnchoredPosition();
                move->SetInitialDelay(delay);
                move->SetFrom({at.x + kSlideDistance, at.y, 0});
                move->SetTo({at.x, at.y, 0});
                move->StartTween();
            }
    }
    // An offer that cannot be bought keeps its card but loses its button and price and gains the
    // purchased marker.
    if (ui::Button* b = button.Get()) b->interactable = canPurchase;
    if (engine::GameObject* marker = purchasedContainer.Get()) marker->SetActive(!canPurchase);
    // Cards without a rarity skip the colour and label.
    if (!rarity.empty()) {
        DataService* data = DataService::Instance();
        if (entryRarityImage && data) entryRarityImage->color = data->GetColorByRarity(rarity);
        if (ui::Text* label = entryRarityText.Get()) {
            LocalizedTextExtensions::UpdateLocalizedFontMaterial(*label, FontTargetType::DefaultUI,
                                                                 FontMaterialType::PrincipalColorStroke);
            label->SetText(TranslateOrKey(rarity));
        }
    }
    if (HUDShopPriceController* p = priceController.Get()) {
        if (canPurchase)
            p->Show(false);
        else
            p->Hide(false);
    }
    if (HUDTimerController* timer = timerController.Get()) {
        if (usesExpireTime)
            timer->Show(false);
        else
            timer->Hide(false);
    }
    // The look comes last and is either one or the other, so override cards do not get the
    // standard backgrounds from this call.
    if (visualOverrideData)
        RenderWithVisualOverrides();
    else
        RenderWithoutVisualOverrides();
}

void ShopSectionEntry::RenderWithVisualOverrides() {
    if (!visualOverrideData) return;
    // The two colours are independent: one that does not parse leaves the current colour in place
    // and does not stop the other.
    if (auto c = ParseHtmlColor(visualOverrideData->backgroundColor))
        if (ui::Image* back = entryBackground.Get()) back->color = *c;
    if (auto c = ParseHtmlColor(visualOverrideData->textColor))
        if (ui::Text* name = entryNameText.Get()) name->color = *c;
}

// Switches on the given container only and leaves the others alone. A card that cannot be bought
// is dimmed to 0.8.
void ShopSectionEntry::ActivateContainer(UIComponent* container) const {
    if (!container) return;
    container->GetGameObject().SetActive(true);
    if (ui::CanvasGroup* group = container->GetGameObject().GetComponent<ui::CanvasGroup>())
        group->SetAlpha(canPurchase ? 1.0f : 0.8f);
}

void ShopSectionEntry::SetSprite(ui::Image* image, const std::string& path) {
    if (!image) return;
    AssetManager* assets = AssetManager::Instance();
    // A failed load keeps the previous sprite instead of blanking the image.
    if (auto sprite = assets ? assets->GetAsset<render::Sprite>(path) : nullptr) image->sprite = sprite;
}

void ShopSectionEntry::SetBackgrounds(const std::string& background, const std::string& priceBackground,
                                      const std::string& texture) {
    SetSprite(entryBackground.Get(), background);
    // An empty path means leave this part as it is, so a caller can change the main background
    // alone.
    if (!priceBackground.empty()) SetSprite(entryPriceBackground.Get(), priceBackground);
    if (!texture.empty()) SetSprite(entryBackgroundTexture.Get(), texture);
}
