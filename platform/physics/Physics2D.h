#pragma once
// Queries of a 2D world: the one of the canvas above an object, or of its root without a canvas.
// Rays and circles lie in the world's XY plane; hits keep the ray origin's depth.
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/engine/Vector3.h"
#include "platform/physics/Physics.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace physics {

class Collider2D;

struct RaycastHit2D {
    engine::Vector3 point;
    float distance = 0;
    Collider2D* collider = nullptr;
};

struct Physics2D {
    static std::optional<RaycastHit2D> Raycast(engine::GameObject& inWorld, engine::Vector3 origin,
                                               engine::Vector3 direction, float maxDistance, uint32_t layerMask,
                                               QueryTriggers triggers = QueryTriggers::Collide);
    static std::vector<Collider2D*> OverlapCircle(engine::GameObject& inWorld, engine::Vector3 centre, float radius,
                                                  uint32_t layerMask, QueryTriggers triggers = QueryTriggers::Collide);
};

}  // namespace physics
