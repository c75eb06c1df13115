/*
 * Builds a simple humanoid from code: a tree of named bones, and skinned parts that refer to those
 * bones by name. BuildSkeleton has to run before AddPart, which searches the finished tree for
 * each bone.
 */
#include "characters/CharacterRig.h"

#include <memory>

#include "core/TransformExtensions.h"

namespace CharacterRig {

namespace {

engine::Transform* Child(engine::Transform& parent, const char* name, engine::Vector3 at) {
    auto* go = engine::GameObject::Create(name, &parent);
    go->GetTransform().SetLocalPosition(at);
    return &go->GetTransform();
}

}  // namespace

// Offsets are local to the parent bone, so heights add up along a chain. The head sits at 0.95 +
// 0.15 + 0.25 + 0.2 + 0.1 = 1.65 above the parent, and a foot at 0.95 - 0.05 - 0.85 = 0.05. Moving
// one bone therefore moves all those below it.
engine::Transform* BuildSkeleton(engine::Transform& parent) {
    engine::Transform* hips = Child(parent, "Hips", {0, 0.95f, 0});
    engine::Transform* spine = Child(*hips, "Spine", {0, 0.15f, 0});
    engine::Transform* chest = Child(*spine, "Chest", {0, 0.25f, 0});
    engine::Transform* neck = Child(*chest, "Neck", {0, 0.2f, 0});
    Child(*neck, "Head", {0, 0.1f, 0});
    Child(*Child(*chest, "LeftArm", {-0.3f, 0.08f, 0}), "LeftHand", {0, -0.5f, 0});
    Child(*Child(*chest, "RightArm", {0.3f, 0.08f, 0}), "RightHand", {0, -0.5f, 0});
    Child(*Child(*hips, "LeftLeg", {-0.12f, -0.05f, 0}), "LeftFoot", {0, -0.85f, 0});
    Child(*Child(*hips, "RightLeg", {0.12f, -0.05f, 0}), "RightFoot", {0, -0.85f, 0});
    return hips;
}

engine::Transform* Bone(engine::Transform& root, const std::string& name) {
    return TransformExtensions::FindRecursive(&root, name);
}

render::SkinnedMeshRenderer* AddPart(engine::Transform& parent, const std::string& name, engine::Transform& boneRoot,
                                     std::initializer_list<const char*> bones, render::Bounds bounds,
                                     engine::Color color, bool box, int sortingOrder) {
    auto* go = engine::GameObject::Create(name, &parent);
    auto* part = go->AddComponent<render::SkinnedMeshRenderer>();
    // Each part gets a mesh of its own, so setting its name and bounds does not affect another
    // part.
    part->sharedMesh = std::make_shared<render::Mesh>();
    part->sharedMesh->name = name;
    part->sharedMesh->bounds = bounds;
    part->color = color;
    part->shape = box ? render::SkinnedMeshRenderer::Shape::Box : render::SkinnedMeshRenderer::Shape::Ellipse;
    part->sortingOrder = sortingOrder;
    // A name that is not found still adds an entry, so indices keep matching the given list.
    for (const char* bone : bones) part->bones.emplace_back(Bone(boneRoot, bone));
    // The order of the list matters: with {"Chest", "Spine"} the chest becomes the root bone, and
    // the bounds are meant relative to it.
    if (!part->bones.empty()) part->rootBone = part->bones.front();
    return part;
}

}  // namespace CharacterRig
