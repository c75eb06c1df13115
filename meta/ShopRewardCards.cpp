/*
 * Looks up an item's game data by category and copies picture path, name and rarity to a card. The
 * card is written only after every lookup has succeeded, so a false return leaves it untouched.
 * The final dirty mark is what makes the card redraw.
 */
#include "meta/ShopRewardCards.h"

#include <string>

#include "core/data/DataCosmeticType.h"
#include "core/data/DataService.h"

namespace shopcards {

bool Fill(ShopRewardItem& card, const ApiShopItem& item, bool familyHead, bool* skip) {
    if (skip) *skip = false;
    DataService* data = DataService::Instance();
    if (!data) return false;
    std::string sprite;
    std::string name;
    if (item.category == "Cosmetic") {
        auto cosmetic = data->GetCosmeticBySku(item.sku);
        if (!cosmetic) return false;
        // A parentId of -1 marks a cosmetic that is its own family head. For a variation, picture
        // and name come from the parent, while the rarity stays that of the item passed in.
        if (cosmetic->parentId != -1) {
            if (!familyHead) {
                if (skip) *skip = true;
                return false;
            }
            cosmetic = data->GetCosmeticById(cosmetic->parentId);
            if (!cosmetic) return false;
        }
        sprite = "Textures/Cosmetic/" + std::string(EnumName(cosmetic->type)) + "/" + cosmetic->internalName;
        name = cosmetic->name;
    } else if (item.category == "Pet") {
        auto pet = data->GetPetBySku(item.sku);
        if (!pet) return false;
        sprite = "Textures/Cosmetic/Pets/" + pet->internalName;
        name = pet->name;
    } else if (item.category == "Dance") {
        auto emote = data->GetEmoteDanceBySku(item.sku);
        if (!emote) return false;
        sprite = "Textures/Cosmetic/Emotes/" + emote->internalName;
        name = emote->name;
    } else {
        return false;
    }
    card.SetSprite(sprite);
    card.SetItemName(name);
    card.SetItemRarity(item.rarity);
    card.MarkDirty(ShopItemRewardFlags::Data);
    return true;
}

}  // namespace shopcards
