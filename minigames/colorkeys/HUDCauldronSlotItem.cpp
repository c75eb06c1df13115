/*
 * Shows or hides one ingredient icon and its cross; Initialize leaves the cross alone, so
 * ResetView must run first to clear one from an earlier round.
 */
#include "minigames/colorkeys/HUDCauldronSlotItem.h"

void HUDCauldronSlotItem::ResetView() {
    if (auto* i = itemImage.Get()) i->GetGameObject().SetActive(false);
    if (auto* c = completedCrossObject.Get()) c->SetActive(false);
}

void HUDCauldronSlotItem::Initialize(const CauldronItem& item) {
    cauldronItem = item;
    if (auto* i = itemImage.Get()) {
        i->sprite = item.sprite;
        i->GetGameObject().SetActive(true);
    }
}

void HUDCauldronSlotItem::SetCompleted() {
    if (auto* c = completedCrossObject.Get()) c->SetActive(true);
}
