#include "meta/CosmeticRoomPetEntry.h"

#include "meta/CosmeticEntryLook.h"

void CosmeticRoomPetEntry::OnInit() {
    CosmeticRoomEntryBase::OnInit();
    if (!outlineMaterialClone) outlineMaterialClone = cosmeticentry::OutlineCopy(outlineMaterialReference, outlineColor);
    if (ui::Image* icon = entryImage.Get()) defaulImage = icon->sprite;
}

void CosmeticRoomPetEntry::Render() {
    if (!dataPet) return;
    if (ui::Button* b = button.Get()) b->interactable = true;
    SetLocks(dataPet->IsLocked());
    if (ui::Image* icon = entryImage.Get()) {
        icon->sprite = cosmeticentry::Icon(ICONS_PATH + dataPet->internalName, defaulImage);
        icon->GetGameObject().SetActive(true);
        cosmeticentry::StandInLabel(*icon, dataPet->name);
    }
    SetRarity(dataPet->sku);
}

void CosmeticRoomPetEntry::OnHighlight() {
    CosmeticRoomEntryBase::OnHighlight();
    if (ui::Image* icon = entryImage.Get()) icon->SetMaterial(outlineMaterialClone);
}

void CosmeticRoomPetEntry::OnUnHighlight() {
    CosmeticRoomEntryBase::OnUnHighlight();
    if (ui::Image* icon = entryImage.Get()) icon->SetMaterial(nullptr);
}

void CosmeticRoomPetEntry::SetEmptyEntry() {
    CosmeticRoomEntryBase::SetEmptyEntry();
    if (ui::Image* icon = entryImage.Get()) icon->GetGameObject().SetActive(false);
}
