#include "characters/CharacterEquipementHairItem.h"

void CharacterEquipementHairItem::OnItemEquipped(const Cosmetic& announced) {
    if (!announced) return;
    if (announced->type == DataCosmeticType::Hat) currentHatCosmetic = announced;
    if (!currentHatCosmetic || !equipped) return;
    if (announced->type != DataCosmeticType::Hat && announced->type != DataCosmeticType::Hair) return;
    auto* hair = equipped->GetComponentInChildren<render::SkinnedMeshRenderer>(true);
    if (!hair) return;
    // The records carry a clip with its defaults (3, no zone clipping, no blend) when the data has none.
    const DataCosmeticClip& clip = currentHatCosmetic->clip;
    if (hair->BlendShapeCount() > 0) hair->SetBlendShapeWeight(0, clip.blend ? 100.0f : 0.0f);
    hair->GetPropertyBlock(hairPropertyBlock);
    hairPropertyBlock.SetFloat("_ClippingValue", clip.meshClipValue);
    hairPropertyBlock.SetFloat("_ZoneClippingInfluence", clip.useZoneClipping ? 0.0f : 1.0f);
    hair->SetPropertyBlock(hairPropertyBlock);
}
