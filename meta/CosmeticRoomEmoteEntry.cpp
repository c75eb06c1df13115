#include "meta/CosmeticRoomEmoteEntry.h"

#include "meta/CosmeticEntryLook.h"

void CosmeticRoomEmoteEntry::OnInit() {
    CosmeticRoomEntryBase::OnInit();
    if (!outlineMaterialClone) outlineMaterialClone = cosmeticentry::OutlineCopy(outlineMaterialReference, outlineColor);
    if (!blackWhiteMaterialClone)
        blackWhiteMaterialClone = blackWhiteMaterialReference ? blackWhiteMaterialReference->Instance()
                                                              : std::make_shared<render::Material>("UI/BlackWhite", "BlackWhite");
    if (ui::Image* icon = entryImage.Get()) defaulImage = icon->sprite;
}

void CosmeticRoomEmoteEntry::Render() {
    if (!dataEmote) return;
    if (ui::Button* b = button.Get()) b->interactable = true;
    const bool locked = dataEmote->IsLocked();
    SetLocks(locked);
    if (ui::Image* icon = entryImage.Get()) {
        icon->sprite = cosmeticentry::Icon(EMOTES_PATH + dataEmote->internalName, defaulImage);
        icon->GetGameObject().SetActive(true);
        cosmeticentry::StandInLabel(*icon, dataEmote->name);
        icon->color = locked ? engine::Color{1, 1, 1, 0.35f} : engine::Color{0.42f, 0.286f, 0.192f, 1};
        icon->SetMaterial(locked ? blackWhiteMaterialClone : nullptr);
    }
    SetRarity(dataEmote->sku);
}

void CosmeticRoomEmoteEntry::OnHighlight() {
    CosmeticRoomEntryBase::OnHighlight();
    if (ui::Image* icon = entryImage.Get()) icon->SetMaterial(outlineMaterialClone);
}

void CosmeticRoomEmoteEntry::OnUnHighlight() {
    CosmeticRoomEntryBase::OnUnHighlight();
    if (ui::Image* icon = entryImage.Get()) icon->SetMaterial(nullptr);
}

void CosmeticRoomEmoteEntry::SetEmptyEntry() {
    CosmeticRoomEntryBase::SetEmptyEntry();
    if (ui::Image* icon = entryImage.Get()) icon->GetGameObject().SetActive(false);
}
