#pragma once
// The hide-and-seek monster's body: one mesh, no slots; nothing on it can be changed.
#include "characters/BaseCharacterEquipment.h"
#include "platform/render/SkinnedMeshRenderer.h"

class MonsterCharacterEquipment : public BaseCharacterEquipment {
public:
    engine::Ref<render::SkinnedMeshRenderer> monsterMesh;

    std::vector<render::Renderer*> GetRenderers() const override;
    std::optional<LockStates> GetTypesLockState() const override;
    DataCosmeticGender GetCharacterType() const override { return DataCosmeticGender::Monster; }
    void Init() override;
    void ForceResetSortingOrder() override;
};
