#pragma once
// A collider of the ground world. The map is flat (Y up, ground in XZ): every shape lives on the
// ground plane; height is ignored. A collider belongs to the nearest Rigidbody on its object or
// its ancestors, or else stands alone as a static collider that follows its transform. Disabling
// the component removes it from the world (ending its contacts); its layer is its object's
// layer.
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Vector3.h"

namespace physics {

class Rigidbody;
class GroundWorld;
struct ColliderBinding;

class Collider : public engine::Component {
public:
    Collider();
    ~Collider() override;

    // Offset on the ground from the object's position (x and z used).
    engine::Vector3 center;

    bool IsTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool value);
    // The Rigidbody it moves with; nullptr for a static collider.
    Rigidbody* AttachedRigidbody() const;
    // Rebuilds the shape after a size, centre or parent change.
    void Refresh();

    // Called with the other collider, besides the ContactReceiver components.
    std::function<void(Collider&)> onTriggerEnter;
    std::function<void(Collider&)> onTriggerExit;

    // Ground-plane point (x, z) inside the shape.
    bool ContainsPoint(engine::Vector3 point) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class GroundWorld;
    friend struct GroundWorldAccess;
    bool isTrigger_ = false;
    std::shared_ptr<GroundWorld> world_;
    std::unique_ptr<ColliderBinding> binding_;
};

// A box of size (x, z) turned with its object about Y.
class BoxCollider : public Collider {
public:
    engine::Vector3 size{1, 1, 1};
};

// A circle on the ground.
class CircleCollider : public Collider {
public:
    float radius = 0.5f;
};

// A capsule standing up: a circle of its radius on the ground.
class CapsuleCollider : public CircleCollider {
public:
    float height = 2.0f;
};

// Segments between consecutive points (x, z, in the object's local space); closed joins the last
// point to the first. Both sides block.
class EdgeCollider : public Collider {
public:
    std::vector<engine::Vector3> points;
    bool closed = false;
};

}  // namespace physics
