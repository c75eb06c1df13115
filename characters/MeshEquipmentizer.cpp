/*
 * Makes the first skinned mesh found on or below this object move with the target's skeleton, by
 * swapping its bones for the target's bones of the same name.
 */
#include "characters/MeshEquipmentizer.h"

#include <string>
#include <unordered_map>

#include "platform/engine/GameObject.h"

void MeshEquipmentizer::Execute() {
    auto* target = targetSkinRenderer.Get();
    if (!target) return;
    std::unordered_map<std::string, engine::Transform*> byName;
    for (const auto& bone : target->bones)
        if (bone) byName[bone->GetGameObject().Name()] = bone.Get();
    auto* own = GetGameObject().GetComponentInChildren<render::SkinnedMeshRenderer>(true);
    if (!own) return;
    // Keeps the index order, since vertex weights refer to bones by index; a bone without a
    // namesake is left empty.
    std::vector<engine::Ref<engine::Transform>> rebound(own->bones.size());
    for (size_t i = 0; i < own->bones.size(); ++i) {
        if (!own->bones[i]) continue;
        auto it = byName.find(own->bones[i]->GetGameObject().Name());
        if (it != byName.end()) rebound[i] = it->second;
    }
    own->bones = std::move(rebound);
}
