/*
 * Draws one cosmetic's lock marks and rarity, and forwards a tap unless this entry is already the
 * last selected.
 */
#include "meta/CosmeticRoomEntry.h"

#include "meta/CosmeticRoomWidget.h"

void CosmeticRoomEntry::Render() {
    if (!dataCosmetic) return;
    SetLocks(isLocked);
    if (ui::Button* b = button.Get()) b->interactable = true;
    SetRarity(dataCosmetic->sku);
}

void CosmeticRoomEntry::OnTriggerSelected() {
    if (CosmeticRoomWidget::LastCosmeticSelected() == this) return;
    if (onSelected) onSelected(dataCosmetic);
}
