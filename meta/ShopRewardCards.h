#pragma once
// Fills an item card of the pack and suit popups from a catalogue item by its category.
#include "meta/ShopRewardItem.h"
#include "online/records/ApiShopItem.h"

namespace shopcards {
// "Cosmetic", "Pet" or "Dance" with its game-data record; false when the card stays unfilled.
// A cosmetic colour variation is shown as its family head when familyHead, else gets no card
// (returns false with skip set).
bool Fill(ShopRewardItem& card, const ApiShopItem& item, bool familyHead, bool* skip);
}  // namespace shopcards
