#pragma once
// The stand-in skeleton and skinned parts shared by the body templates and the cosmetic models:
// bones by name, and parts drawn in the space of their first bone.
#include <initializer_list>
#include <string>

#include "platform/engine/Color.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Vector3.h"
#include "platform/render/Bounds.h"
#include "platform/render/SkinnedMeshRenderer.h"

namespace CharacterRig {

// Builds the humanoid bone tree ("Hips", "Spine", "Chest", "Neck", "Head", "LeftArm",
// "LeftHand", "RightArm", "RightHand", "LeftLeg", "LeftFoot", "RightLeg", "RightFoot") under
// the parent and returns its root bone.
engine::Transform* BuildSkeleton(engine::Transform& parent);
// The bone of that name under the root (breadth-first), or nullptr.
engine::Transform* Bone(engine::Transform& root, const std::string& name);
// A child object with a skinned part bound to the named bones of the skeleton under boneRoot.
render::SkinnedMeshRenderer* AddPart(engine::Transform& parent, const std::string& name, engine::Transform& boneRoot,
                                     std::initializer_list<const char*> bones, render::Bounds bounds,
                                     engine::Color color, bool box = false, int sortingOrder = 0);

}  // namespace CharacterRig
