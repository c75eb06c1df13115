/*
 * Fills the item layout of a card. Initialisation finds the layout's parts and prepares one
 * outline material; each render draws the common part first, then asks the subclass's LookUp for a
 * picture and a name.
 */
#include "meta/ShopSectionItemEntry.h"

#include "core/localization/LocalizationService.h"
#include "ui/Layout.h"
#include "platform/engine/GameObject.h"
#include "tasks/pieces/UIOutline.h"

void ShopSectionItemEntry::OnInit() {
    ShopSectionEntry::OnInit();
    if (UIComponent* items = itemContainer.Get()) {
        engine::Transform& t = items->GetTransform();
        FindNameAndImage(&t, "EntryName");
        entryRarityImage = layout::FindImage(t, "RarityLabelFlag");
        entryRarityText = layout::FindText(t, "RarityLabel");
        if (engine::GameObject* g = layout::FindObject(t, "TimerContainer"))
            timerController = g->GetComponent<HUDTimerController>();
    }
    // A repeated OnInit finds the parts again but keeps the material made the first time.
    if (outlineMaterialClone) return;
    outlineMaterialClone = UIOutline::NewMaterial();
    outlineMaterialClone->SetColor(UIOutline::kColor, engine::Color::White());
    outlineMaterialClone->SetFloat(UIOutline::kHighlight, 0);
    outlineMaterialClone->DisableKeyword(UIOutline::kOn);
    outlineMaterialClone->EnableKeyword(UIOutline::kOff);
    // The default BorderThickness of -1 leaves the material's own thickness; zero or more replaces
    // it.
    if (BorderThickness() >= 0) outlineMaterialClone->SetFloat(UIOutline::kThickness, BorderThickness());
}

void ShopSectionItemEntry::Render() {
    ShopSectionEntry::Render();
    std::optional<Look> look = LookUp();
    // Without a record the common part is already drawn, but the item container is not activated
    // here.
    if (!look) return;
    ActivateContainer(itemContainer.Get());
    if (ui::Image* image = entryImage.Get()) {
        image->SetMaterial(outlineMaterialClone);
        SetSprite(image, look->picture);
    }
    if (ui::Text* name = entryNameText.Get()) name->SetText(TranslateDataName(look->name));
}

void ShopSectionItemEntry::RenderWithoutVisualOverrides() {
    SetBackgrounds("Textures/Shop/SlotsBackgrounds/bg_slot_" + rarity, "Textures/Shop/PricesBackgrounds/bg_price_blue",
                   "Textures/Shop/BackgroundTextures/card_texture");
}
