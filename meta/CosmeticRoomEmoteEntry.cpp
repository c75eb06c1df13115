/*
 * Prepares a material in OnInit and lets the dance's own lock state decide the lock marks, tint
 * and material on each Render.
 */
#include "meta/CosmeticRoomEmoteEntry.h"

void CosmeticRoomEmoteEntry::OnInit() {
    CosmeticRoomIconEntry::OnInit();
    // Made once and kept for the entry's life, so repeated renders share one material.
    if (!blackWhiteMaterialClone)
        blackWhiteMaterialClone = blackWhiteMaterialReference
                                      ? blackWhiteMaterialReference->Instance()
                                      : std::make_shared<render::Material>("UI/BlackWhite", "BlackWhite");
}

void CosmeticRoomEmoteEntry::Render() {
    if (!dataEmote) return;
    if (ui::Button* b = button.Get()) b->interactable = true;
    const bool locked = dataEmote->IsLocked();
    SetLocks(locked);
    ShowIcon(EMOTES_PATH + dataEmote->internalName, dataEmote->name);
    if (ui::Image* icon = entryImage.Get()) {
        icon->color = locked ? engine::Color{1, 1, 1, 0.35f} : engine::Color{0.42f, 0.286f, 0.192f, 1};
        // Null removes the material a locked dance may have left on this reused entry.
        icon->SetMaterial(locked ? blackWhiteMaterialClone : nullptr);
    }
    SetRarity(dataEmote->sku);
}
