/*
 * Renders the pet's lock, icon and rarity, and does nothing until a pet is set.
 */
#include "meta/CosmeticRoomPetEntry.h"

void CosmeticRoomPetEntry::Render() {
    if (!dataPet) return;
    if (ui::Button* b = button.Get()) b->interactable = true;
    SetLocks(dataPet->IsLocked());
    ShowIcon(ICONS_PATH + dataPet->internalName, dataPet->name);
    SetRarity(dataPet->sku);
}
