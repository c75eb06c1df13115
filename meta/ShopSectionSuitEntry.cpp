/*
 * Draws a suit card from the skus of its rewards. SetSuitRewards stores them, and Render picks the
 * picture group numbered after their count, fills one picture per cosmetic type and then writes
 * the name. The parts sit on the card itself, not in a container, so OnInit searches from the
 * card's own transform.
 */
#include "meta/ShopSectionSuitEntry.h"

#include "core/localization/LocalizationService.h"
#include "core/CompositeFormat.h"
#include "core/data/DataService.h"
#include "ui/Layout.h"
#include "meta/ShopPicture.h"

void ShopSectionSuitEntry::OnInit() {
    ShopSectionEntry::OnInit();
    engine::Transform& t = GetTransform();
    entryNameText = layout::FindText(t, "EntryName");
    entryImage = layout::FindImage(t, "SuitImage");
    entryRarityImage = layout::FindImage(t, "RarityLabelFlag");
    entryRarityText = layout::FindText(t, "RarityLabel");
}

void ShopSectionSuitEntry::SetSuitRewards(const std::vector<ApiUserReward>& rewards) {
    rewardsSku.clear();
    for (const auto& r : rewards) rewardsSku.push_back(r.itemSku);
}

void ShopSectionSuitEntry::Render() {
    ShopSectionEntry::Render();
    DataService* data = DataService::Instance();
    // Three rewards select SuitImages3. When the slot has no group for the count, the pieces are
    // skipped and the name is still written.
    const std::string group = "SuitImages" + std::to_string(rewardsSku.size());
    if (engine::GameObject* images = layout::FindObject(GetTransform(), group.c_str())) {
        images->SetActive(true);
        // Only the pieces this suit has a picture for show; a reused card drops the last suit's.
        for (engine::Transform* piece : images->GetTransform().Children()) {
            piece->GetGameObject().SetActive(false);
            if (auto* image = piece->GetGameObject().GetComponent<ui::Image>()) image->sprite = nullptr;
        }
        for (const std::string& itemSku : rewardsSku) {
            auto cosmetic = data ? data->GetCosmeticBySku(itemSku) : nullptr;
            if (!cosmetic) continue;
            // The type's name serves as both the child's name and the picture's folder, so the
            // template's picture names must match it.
            const std::string type(EnumName(cosmetic->type));
            ui::Image* image = layout::FindImage(images->GetTransform(), type.c_str());
            if (!image) continue;
            SetSprite(image, StringFormat(COSMETIC_ICON_FORMAT, type, cosmetic->internalName));
            // The sprite was cleared above, so it is set here only if a reward of this type had a
            // picture.
            image->GetGameObject().SetActive(image->sprite != nullptr);
        }
    }
    if (ui::Text* name = entryNameText.Get())
        name->SetText(
            StringFormat("{0}\n<color=#FBD24B><uppercase>Pack</uppercase></color>", TranslateDataName(suitName)));
    // The suit's picture is drawn as it is, over the card's faint stand-in.
    if (shoppicture::Show(entryImage.Get(), "Textures/Shop/Suits/" + sku)) entryImage->color = engine::Color::White();
}

void ShopSectionSuitEntry::RenderWithoutVisualOverrides() {
    SetSprite(entryBackground.Get(), "Textures/Shop/SlotsBackgrounds/bg_slot_" + rarity);
}
