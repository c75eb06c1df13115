/*
 * Binds the skin mesh inside a head model to the body and colours it through a property block.
 * ApplyMeshEquipmentizer finds the skin's renderer and caches it; the colour methods and
 * GetEquippedRenderer then rely on that cache, which ClearEquipped drops together with the model.
 */
#include "characters/CharacterEquipmentHeadItem.h"

#include "characters/ColorChangerFactory.h"
#include "characters/MeshEquipmentizer.h"
#include "core/GameObjectExtensions.h"
#include "platform/render/Renderer.h"

render::Renderer* CharacterEquipmentHeadItem::GetEquippedRenderer() const {
    return equipped ? headRenderer.Get() : nullptr;
}

void CharacterEquipmentHeadItem::ClearEquipped() {
    CharacterEquipmentItem::ClearEquipped();
    headRenderer.Reset();
}

void CharacterEquipmentHeadItem::SetSkinColor(const DataCosmeticVariation* skinVariation) {
    CharacterEquipmentItem::SetSkinColor(skinVariation);
    if (equipped && headRenderer) SetHeadVariationMatPropertyBlock(skinVariation);
}

void CharacterEquipmentHeadItem::SetHeadVariationMatPropertyBlock(const DataCosmeticVariation* skinVariation) {
    auto* renderer = headRenderer.Get();
    if (!renderer) return;
    // Reads the renderer's block before changing layer 1, so that other properties, such as the
    // outline width, survive the write back.
    renderer->GetPropertyBlock(skinPropertyBlock);
    if (skinVariation)
        ColorChangerFactory::SetVariationMatPropertyBlock(skinPropertyBlock, 1, &skinVariation->values,
                                                          skinVariation->rgbDeviation);
    else
        ColorChangerFactory::SetVariationMatPropertyBlock(skinPropertyBlock, 1, nullptr, {1, 1, 1});
    renderer->SetPropertyBlock(skinPropertyBlock);
}

void CharacterEquipmentHeadItem::ApplyMeshEquipmentizer() {
    if (!equipped) {
        headRenderer.Reset();
        return;
    }
    engine::Transform* skin = equipped->GetTransform().Find(kSkinPath);
    // headRenderer is already null here when a new model is being equipped, because ClearEquipped
    // ran before it was instantiated.
    if (!skin) return;
    headRenderer = skin->GetGameObject().GetComponent<render::Renderer>();
    // The renderer is cached before this test, so a head without a base mesh can still be
    // coloured.
    if (!baseMesh) return;
    auto* equipmentizer = GameObjectExtensions::GetOrAddComponent<MeshEquipmentizer>(skin->GetGameObject());
    equipmentizer->SetTargetSkinRenderer(baseMesh.Get());
    equipmentizer->Execute();
}
