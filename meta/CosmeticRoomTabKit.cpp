/*
 * Clears the variation strip in a fixed order: entries hide without animation, pages are parked,
 * then the layout is updated.
 */
#include "meta/CosmeticRoomTabKit.h"

namespace cosmeticroom {

void ClearVariationStrip(std::vector<engine::Ref<CosmeticRoomEntry>>& variationEntries,
                         CosmeticVariationPageManager* strip) {
    for (auto& e : variationEntries)
        if (CosmeticRoomEntry* entry = e.Get()) entry->Hide(true);
    if (!strip) return;
    strip->HidePages(0);
    strip->UpdateLayout();
}

}  // namespace cosmeticroom
