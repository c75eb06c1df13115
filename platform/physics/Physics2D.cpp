/*
 * Finds the UI world of the given object, drops the depth from the query and hands it on. A ray
 * hit gets the origin's z back, as the world works in x and y alone.
 */
#include "platform/physics/Physics2D.h"

#include "platform/engine/GameObject.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/UiWorld.h"

namespace physics {

std::optional<RaycastHit2D> Physics2D::Raycast(engine::GameObject& inWorld, engine::Vector3 origin,
                                               engine::Vector3 direction, float maxDistance, uint32_t layerMask,
                                               QueryTriggers triggers) {
    // UiWorldOf makes a world when there is none, so a query can leave an empty one behind until
    // StepAll drops it. The shared pointer keeps it alive meanwhile.
    auto world = PhysicsSystem::Of(inWorld.GetEngine()).UiWorldOf(inWorld);
    auto hit = world->Raycast({origin.x, origin.y}, {direction.x, direction.y}, maxDistance, layerMask,
                              triggers == QueryTriggers::Collide);
    if (!hit) return std::nullopt;
    return RaycastHit2D{{hit->point.x, hit->point.y, origin.z}, hit->distance, hit->collider};
}

std::vector<Collider2D*> Physics2D::OverlapCircle(engine::GameObject& inWorld, engine::Vector3 centre, float radius,
                                                  uint32_t layerMask, QueryTriggers triggers) {
    auto world = PhysicsSystem::Of(inWorld.GetEngine()).UiWorldOf(inWorld);
    return world->OverlapCircle({centre.x, centre.y}, radius, layerMask, triggers == QueryTriggers::Collide);
}

}  // namespace physics
