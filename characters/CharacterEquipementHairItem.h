/*
 * Remembers the last hat announced, so that a new hat or new hair applies that hat's clipping to
 * the hair mesh again; until a hat has been announced, the hair is left as it is.
 */
#pragma once
// The hair slot: clips the hair under the hat in force.
#include "characters/CharacterEquipmentItem.h"

class CharacterEquipementHairItem : public CharacterEquipmentItem {
public:
    CharacterEquipementHairItem(DataCosmeticGender gender, render::SkinnedMeshRenderer* baseRenderer,
                                engine::Transform* container)
        : CharacterEquipmentItem(gender, DataCosmeticType::Hair, baseRenderer, container) {}

    void OnItemEquipped(const Cosmetic& dataCosmetic) override;
    const Cosmetic& CurrentHatCosmetic() const { return currentHatCosmetic; }

private:
    Cosmetic currentHatCosmetic;
    render::MaterialPropertyBlock hairPropertyBlock;
};
