#pragma once
// A body moved by velocity in the fixed step, against the static colliders (walls, closed
// doors). Colliders on its object and descendants without a Rigidbody of their own move with
// it. Its rotation is fixed; its height (y) is kept as it is.
#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Vector3.h"

namespace physics {

class GroundWorld;
struct BodyBinding;

class Rigidbody : public engine::Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    // Ground velocity (x, z) in world units per second, applied in every fixed step.
    engine::Vector3 velocity;
    // A kinematic body is moved only by code: no velocity, nothing pushes it.
    bool isKinematic = false;

    // Teleports the body (and its transform) without sweeping.
    void SetPosition(engine::Vector3 position);
    engine::Vector3 Position() const;
    // Moves by delta at once, sliding along the static solid colliders its own solid circle or
    // box would cross (the first solid collider of the body gives the radius). Returns the new
    // position. Without a solid collider it moves freely.
    engine::Vector3 MoveAgainstWalls(engine::Vector3 delta);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class GroundWorld;
    friend class Collider;
    friend struct GroundWorldAccess;
    std::shared_ptr<GroundWorld> world_;
    std::unique_ptr<BodyBinding> binding_;
};

}  // namespace physics
