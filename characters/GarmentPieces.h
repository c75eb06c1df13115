#pragma once
// A stand-in garment drawn as several skinned pieces. The first piece leads: the slot binds it
// to the body and tints it. The others follow it every frame: each is bound to the bones of its
// own bone names in the skeleton the leader is bound to, and drawn with the leader's property
// block (variation colours, outline, ghost look).
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/render/SkinnedMeshRenderer.h"

class GarmentPieces : public engine::Component {
public:
    engine::Ref<render::SkinnedMeshRenderer> leader;
    struct Piece {
        engine::Ref<render::SkinnedMeshRenderer> renderer;
        std::vector<std::string> boneNames;
        // The leader's and the piece's blocks as they were after the last copy (instance id and
        // version of each): while both hold, the piece's block still equals the leader's.
        uint64_t copiedFrom = 0, copiedFromVersion = 0, copiedTo = 0, copiedToVersion = 0;
    };
    std::vector<Piece> followers;

    // Adds a follower, remembering the names of the bones it was built on.
    void AddFollower(render::SkinnedMeshRenderer& piece);
    // Binds and tints the followers as the leader is now.
    void Follow();

protected:
    void OnLateUpdate() override { Follow(); }

private:
    // The leader's skeleton the followers were last bound in.
    const engine::Transform* boundSkeleton_ = nullptr;
};
