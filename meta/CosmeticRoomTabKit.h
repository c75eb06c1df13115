#pragma once
// Steps the pet and emote tabs of the cosmetics room share.
#include <algorithm>
#include <memory>
#include <vector>

#include "meta/CosmeticRoomEntry.h"
#include "meta/CosmeticRoomEntryInfo.h"
#include "meta/CosmeticVariationPageManager.h"

namespace cosmeticroom {

// Owned items first, then by rarity; ties keep their order.
template <class T>
void SortByLockAndRarity(std::vector<std::shared_ptr<const T>>& items) {
    std::stable_sort(items.begin(), items.end(), [](const auto& a, const auto& b) {
        const bool la = a->IsLocked(), lb = b->IsLocked();
        if (la != lb) return !la;
        return a->rarity < b->rarity;
    });
}

// Hides the tab's variation entries and parks every page of the strip.
void ClearVariationStrip(std::vector<engine::Ref<CosmeticRoomEntry>>& variationEntries,
                         CosmeticVariationPageManager* strip);

// The panel closes when it shows this item; otherwise it shows the item.
template <class T>
void ToggleInfo(CosmeticRoomEntryInfo* info, const std::shared_ptr<const T>& item) {
    if (!info || !item) return;
    if (info->IsVisible() && info->GetCurrentItemSku() == item->sku) {
        info->Hide(false);
        return;
    }
    info->SetData(item);
    info->Show(false);
}

}  // namespace cosmeticroom
