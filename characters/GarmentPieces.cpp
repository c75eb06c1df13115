/*
 * Keeps the follower pieces of a garment on the leader's skeleton and in its colours. Follow does
 * the expensive bone search when the skeleton changes, and copies the property block when either
 * side's block has changed.
 */
#include "characters/GarmentPieces.h"

#include "core/TransformExtensions.h"
#include "platform/engine/GameObject.h"

namespace {

// The root of the skeleton a bone belongs to: its "Hips" ancestor, else its topmost one.
engine::Transform* SkeletonOf(engine::Transform& bone) {
    engine::Transform* top = &bone;
    for (engine::Transform* t = &bone; t; t = t->Parent()) {
        if (t->GetGameObject().Name() == "Hips") return t;
        top = t;
    }
    return top;
}

}  // namespace

void GarmentPieces::AddFollower(render::SkinnedMeshRenderer& piece) {
    Piece p;
    p.renderer = &piece;
    // A missing bone leaves an empty name, so that names and bones keep the same indexes.
    for (const auto& bone : piece.bones) p.boneNames.push_back(bone ? bone->GetGameObject().Name() : std::string());
    followers.push_back(std::move(p));
}

void GarmentPieces::Follow() {
    render::SkinnedMeshRenderer* lead = leader.Get();
    if (!lead) return;
    engine::Transform* anchor = nullptr;
    for (const auto& bone : lead->bones)
        if ((anchor = bone.Get())) break;
    engine::Transform* skeleton = anchor ? SkeletonOf(*anchor) : nullptr;
    const render::MaterialPropertyBlock& block = lead->PropertyBlock();
    for (Piece& p : followers) {
        render::SkinnedMeshRenderer* r = p.renderer.Get();
        if (!r) continue;
        if (skeleton && skeleton != boundSkeleton_)
            for (size_t i = 0; i < p.boneNames.size() && i < r->bones.size(); ++i) {
                if (p.boneNames[i].empty()) continue;
                // A name not found in the new skeleton leaves the old bone in place.
                if (engine::Transform* bone = TransformExtensions::FindRecursive(skeleton, p.boneNames[i]))
                    r->bones[i] = bone;
            }
        if (p.copiedFrom == lead->InstanceId() && p.copiedFromVersion == block.Version() &&
            p.copiedTo == r->InstanceId() && p.copiedToVersion == r->PropertyBlock().Version())
            continue;
        r->SetPropertyBlock(block);
        p.copiedFrom = lead->InstanceId();
        p.copiedFromVersion = block.Version();
        p.copiedTo = r->InstanceId();
        // Read after the copy, so that the copy itself does not count as a change next frame.
        p.copiedToVersion = r->PropertyBlock().Version();
    }
    // Stored after the loop, so that each follower sees the change of skeleton.
    boundSkeleton_ = skeleton;
}
