#pragma once
// The hat slot: shifts the hat to fit the hair in force.
#include "characters/CharacterEquipmentItem.h"

class CharacterEquipmentHatItem : public CharacterEquipmentItem {
public:
    CharacterEquipmentHatItem(DataCosmeticGender gender, render::SkinnedMeshRenderer* baseRenderer,
                              engine::Transform* container)
        : CharacterEquipmentItem(gender, DataCosmeticType::Hat, baseRenderer, container) {}

    void OnItemEquipped(const Cosmetic& dataCosmetic) override;
    const Cosmetic& CurrentHairCosmetic() const { return currentHairCosmetic; }

private:
    Cosmetic currentHairCosmetic;
};
