#pragma once
// Binds the skinned mesh of its object (the first one on or under it) to a body's skeleton:
// each bone is swapped for the body's bone of the same name.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/render/SkinnedMeshRenderer.h"

class MeshEquipmentizer : public engine::Component {
public:
    bool executeOnStart = false;
    engine::Ref<render::SkinnedMeshRenderer> targetSkinRenderer;

    void SetTargetSkinRenderer(render::SkinnedMeshRenderer* target) { targetSkinRenderer = target; }
    // A bone the target lacks becomes null; null bones stay null; the root bone is kept.
    void Execute();

protected:
    void OnCreate() override {
        if (executeOnStart) Execute();
    }
};
