#pragma once
// Queries of the ground worlds of the loaded scenes (or of one scene): ray casts on the ground
// plane, circle overlaps, and the pointer ray from a camera through the screen to the ground.
// Layer masks select by the colliders' object layers; triggers are hit unless told otherwise.
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"

namespace engine {
class Engine;
class Scene;
}  // namespace engine
namespace render {
class Camera;
struct Ray;
}  // namespace render

namespace physics {

class Collider;

struct RaycastHit {
    engine::Vector3 point;   // at the ray origin's height
    engine::Vector3 normal;  // on the ground plane
    float distance = 0;
    Collider* collider = nullptr;
};

enum class QueryTriggers { Collide, Ignore };

struct Physics {
    // Nearest hit within maxDistance along the ground projection of direction.
    static std::optional<RaycastHit> Raycast(engine::Vector3 origin, engine::Vector3 direction, float maxDistance,
                                             uint32_t layerMask, QueryTriggers triggers = QueryTriggers::Collide);
    static std::optional<RaycastHit> Raycast(engine::Scene& scene, engine::Vector3 origin, engine::Vector3 direction,
                                             float maxDistance, uint32_t layerMask,
                                             QueryTriggers triggers = QueryTriggers::Collide);
    // Colliders overlapping the circle, each once.
    static std::vector<Collider*> OverlapCircle(engine::Vector3 center, float radius, uint32_t layerMask,
                                                QueryTriggers triggers = QueryTriggers::Collide);
    // The ray meets the ground plane (y = 0) within maxDistance; the hit is the collider there
    // whose centre is nearest the point.
    static std::optional<RaycastHit> RaycastGround(const render::Ray& ray, float maxDistance, uint32_t layerMask);
    // The pointer ray of a camera through a screen point (pixels, y up).
    static std::optional<RaycastHit> RaycastFromScreen(const render::Camera& camera, engine::Vector2 screenPoint,
                                                       float maxDistance, uint32_t layerMask);

    // Layer collision matrix of the engine's ground and UI worlds (all pairs collide by default).
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
};

}  // namespace physics
