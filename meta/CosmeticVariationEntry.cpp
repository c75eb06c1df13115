/*
 * Tints the swatch after the base entry has drawn, and hides one whose cosmetic lists no colour.
 */
#include "meta/CosmeticVariationEntry.h"

void CosmeticVariationEntry::Render() {
    CosmeticRoomEntry::Render();
    if (!dataCosmetic) return;
    if (dataCosmetic->variation.empty()) {
        Hide(false);
        return;
    }
    if (ui::Image* swatch = colorEntry.Get()) swatch->color = dataCosmetic->variation.front().parsed();
}
