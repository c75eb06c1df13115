#pragma once
// The 2D world of one UI canvas, as the rest of the physics library sees it; its members live in
// UiWorld.cpp, over the solver core of Box2dCore.h.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/engine/Vector2.h"

namespace physics {

class Collider2D;
class Rigidbody2D;
class PhysicsSystem;

class UiWorld {
public:
    UiWorld(PhysicsSystem& system, engine::Vector2 gravity);
    ~UiWorld();

    void AddCollider(Collider2D& c);
    void RemoveCollider(Collider2D& c);
    void RebuildCollider(Collider2D& c);
    void AddBody(Rigidbody2D& b);
    void RemoveBody(Rigidbody2D& b);
    void ApplyBodySettings(Rigidbody2D& b);

    engine::Vector2 Velocity(const Rigidbody2D& b) const;
    void SetVelocity(Rigidbody2D& b, engine::Vector2 v);
    void AddForce(Rigidbody2D& b, engine::Vector2 f, bool impulse);
    engine::Vector2 Position(const Rigidbody2D& b) const;
    void SetPosition(Rigidbody2D& b, engine::Vector2 p);

    struct RayHit {
        engine::Vector2 point;
        float distance = 0;
        Collider2D* collider = nullptr;
    };
    // The nearest collider on the masked object layers along the ray, within maxDistance.
    std::optional<RayHit> Raycast(engine::Vector2 origin, engine::Vector2 direction, float maxDistance,
                                  uint32_t layerMask, bool hitTriggers);
    // Colliders on the masked layers that overlap the circle, each once.
    std::vector<Collider2D*> OverlapCircle(engine::Vector2 centre, float radius, uint32_t layerMask, bool hitTriggers);

    // Brings the solver up to the colliders' and bodies' current shapes and places.
    void Sync();
    void Step(float dt);
    bool Empty() const;

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace physics
