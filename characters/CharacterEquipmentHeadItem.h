#pragma once
// The head slot: a full head model, bound to the body and coloured with the skin.
#include "characters/CharacterEquipmentItem.h"

class CharacterEquipmentHeadItem : public CharacterEquipmentItem {
public:
    static constexpr const char* kSkinPath = "base_head/skin_head_mesh";

    CharacterEquipmentHeadItem(DataCosmeticGender gender, render::SkinnedMeshRenderer* baseRenderer,
                               engine::Transform* container)
        : CharacterEquipmentItem(gender, DataCosmeticType::Head, baseRenderer, container) {}

    render::Renderer* GetEquippedRenderer() const override;
    void SetSkinColor(const DataCosmeticVariation* skinVariation) override;
    void ClearEquipped() override;
    void ApplyMeshEquipmentizer() override;
    // Colour layer 1 of the head model's skin: the variation, or neutral without one.
    void SetHeadVariationMatPropertyBlock(const DataCosmeticVariation* skinVariation);

private:
    engine::Ref<render::Renderer> headRenderer;
    render::MaterialPropertyBlock skinPropertyBlock;
};
