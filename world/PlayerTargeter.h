#pragma once
// Highlights the character under the pointer: the main camera's pointer ray against the "Player"
// layer, at most 100 units.
#include <optional>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/physics/Physics.h"
#include "platform/render/CameraProjection.h"

class MeshHighlighter;

class PlayerTargeter : public engine::Component {
public:
    static constexpr float kMaxDistance = 100;

    render::Ray mRay;
    std::optional<physics::RaycastHit> hit;
    engine::Ref<MeshHighlighter> highlighted;

protected:
    void OnUpdate() override;

private:
    void Drop();
};
