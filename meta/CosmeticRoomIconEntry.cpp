/*
 * Draws the outline by swapping the icon's material: a copy is set on highlight, and null puts the
 * default back.
 */
#include "meta/CosmeticRoomIconEntry.h"

#include "meta/CosmeticEntryLook.h"

void CosmeticRoomIconEntry::OnInit() {
    CosmeticRoomEntryBase::OnInit();
    // Made once per entry, so a repeated init keeps the same copy.
    if (!outlineMaterialClone)
        outlineMaterialClone = cosmeticentry::OutlineCopy(outlineMaterialReference, outlineColor);
    if (ui::Image* icon = entryImage.Get()) defaulImage = icon->sprite;
}

void CosmeticRoomIconEntry::OnHighlight() {
    CosmeticRoomEntryBase::OnHighlight();
    if (ui::Image* icon = entryImage.Get()) icon->SetMaterial(outlineMaterialClone);
}

void CosmeticRoomIconEntry::OnUnHighlight() {
    CosmeticRoomEntryBase::OnUnHighlight();
    if (ui::Image* icon = entryImage.Get()) icon->SetMaterial(nullptr);
}

void CosmeticRoomIconEntry::SetEmptyEntry() {
    CosmeticRoomEntryBase::SetEmptyEntry();
    if (ui::Image* icon = entryImage.Get()) icon->GetGameObject().SetActive(false);
}

void CosmeticRoomIconEntry::ShowIcon(const std::string& path, const std::string& name) {
    ui::Image* icon = entryImage.Get();
    if (!icon) return;
    icon->sprite = cosmeticentry::Icon(path, defaulImage);
    // Undoes the hiding done by SetEmptyEntry, so a slot that was empty can show an icon again.
    icon->GetGameObject().SetActive(true);
    cosmeticentry::StandInLabel(*icon, name);
}
