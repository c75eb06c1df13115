/*
 * Narrows the equipment queries to a body made of a single mesh: the renderer list becomes that
 * mesh, and cosmetic types are reported as locked.
 */
#include "characters/MonsterCharacterEquipment.h"

#include "core/serialization/JsonEnum.h"

std::vector<render::Renderer*> MonsterCharacterEquipment::GetRenderers() const {
    if (!monsterMesh) return BaseCharacterEquipment::GetRenderers();
    return {monsterMesh.Get()};
}

std::optional<BaseCharacterEquipment::LockStates> MonsterCharacterEquipment::GetTypesLockState() const {
    LockStates locks;
    // Walks the enum's name table, so a cosmetic type without a name there gets no lock entry.
    for (const auto& entry : EnumNames<DataCosmeticType>::entries) locks[entry.second] = true;
    return locks;
}

void MonsterCharacterEquipment::Init() {
    BaseCharacterEquipment::Init();
    type = DataCosmeticGender::Monster;
}

void MonsterCharacterEquipment::ForceResetSortingOrder() {
    if (auto* mesh = monsterMesh.Get()) mesh->sortingOrder = 0;
}
