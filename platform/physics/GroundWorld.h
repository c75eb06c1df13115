#pragma once
// The ground world of one scene, as the rest of the physics library sees it. Its members live in
// GroundWorld.cpp (bindings and the step), GroundSlide.cpp and GroundQueries.cpp, over the
// solver core of Box2dCore.h.
#include <memory>
#include <optional>
#include <vector>

#include "platform/physics/Physics.h"

namespace physics {

class Collider;
class Rigidbody;
class PhysicsSystem;

class GroundWorld {
public:
    explicit GroundWorld(PhysicsSystem& system);
    ~GroundWorld();

    void AddCollider(Collider& c);
    void RemoveCollider(Collider& c);
    void RebuildCollider(Collider& c);
    void SetTrigger(Collider& c, bool trigger);
    bool ContainsPoint(const Collider& c, engine::Vector3 p) const;

    void AddBody(Rigidbody& b);
    void RemoveBody(Rigidbody& b);
    void TeleportBody(Rigidbody& b, engine::Vector3 p);
    engine::Vector3 BodyPosition(const Rigidbody& b) const;
    engine::Vector3 SlideMove(Rigidbody& b, engine::Vector3 delta);

    // Syncs moved transforms, steps, writes bodies back and delivers the contacts found.
    void Step(float dt);

    std::optional<RaycastHit> Raycast(engine::Vector3 origin, engine::Vector3 direction, float maxDistance,
                                      uint32_t mask, QueryTriggers triggers) const;
    void OverlapCircle(engine::Vector3 center, float radius, uint32_t mask, QueryTriggers triggers,
                       std::vector<Collider*>& out) const;
    std::optional<RaycastHit> PointAt(engine::Vector3 point, uint32_t mask) const;

    // What rays from one origin, none longer than maxDistance, may hit (see RayFan): the
    // colliders of the mask within reach, found once and sorted by direction and nearness.
    struct FanShapes;
    struct FanShapesDeleter {
        void operator()(FanShapes* shapes) const;
    };
    using FanShapesPtr = std::unique_ptr<FanShapes, FanShapesDeleter>;
    FanShapesPtr GatherFan(engine::Vector3 origin, float maxDistance, uint32_t mask, QueryTriggers triggers) const;
    // What Raycast from the fan's origin along direction finds, while the world is as gathered.
    std::optional<RaycastHit> RaycastFan(const FanShapes& fan, engine::Vector3 direction) const;

    size_t ColliderCount() const;

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace physics
