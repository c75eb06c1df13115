/*
 * Passes ground queries on to the scenes' ground worlds and merges their answers: a ray cast keeps
 * the nearest hit, circle overlaps fill one list, and a pointer ray takes the first world with a
 * collider under its ground point. The screen query only makes the ray and hands it to the ground
 * query. Layer settings go to the PhysicsSystem of the current engine.
 */
#include "platform/physics/Physics.h"

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/physics/EachGroundWorld.h"
#include "platform/physics/GroundWorld.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/Camera.h"

namespace physics {

std::optional<RaycastHit> Physics::Raycast(engine::Vector3 origin, engine::Vector3 direction, float maxDistance,
                                           uint32_t layerMask, QueryTriggers triggers) {
    std::optional<RaycastHit> best;
    ForEachGroundWorld([&](GroundWorld& w) {
        auto hit = w.Raycast(origin, direction, maxDistance, layerMask, triggers);
        if (hit && (!best || hit->distance < best->distance)) best = hit;
    });
    return best;
}

std::optional<RaycastHit> Physics::Raycast(engine::Scene& scene, engine::Vector3 origin, engine::Vector3 direction,
                                           float maxDistance, uint32_t layerMask, QueryTriggers triggers) {
    engine::Engine* e = engine::Engine::CurrentOrNull();
    auto* sys = e ? e->GetSystem<PhysicsSystem>() : nullptr;
    GroundWorld* w = sys ? sys->FindGroundWorld(scene) : nullptr;
    // FindGroundWorld adds no world, so a scene without one simply has no hit.
    if (!w) return std::nullopt;
    return w->Raycast(origin, direction, maxDistance, layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapCircle(engine::Vector3 center, float radius, uint32_t layerMask,
                                              QueryTriggers triggers) {
    std::vector<Collider*> out;
    ForEachGroundWorld([&](GroundWorld& w) { w.OverlapCircle(center, radius, layerMask, triggers, out); });
    return out;
}

std::optional<RaycastHit> Physics::RaycastGround(const render::Ray& ray, float maxDistance, uint32_t layerMask) {
    if (std::fabs(ray.direction.y) < 1e-6f) return std::nullopt;
    // From a height of 10 with a direction.y of -0.5, t is 20. Nearly level rays were turned away
    // above, as the division would blow up.
    const float t = -ray.origin.y / ray.direction.y;
    // Negated so that a NaN fails too; a negative t means the plane lies behind the ray.
    if (!(t >= 0) || t > maxDistance) return std::nullopt;
    const engine::Vector3 p = ray.GetPoint(t);
    std::optional<RaycastHit> best;
    ForEachGroundWorld([&](GroundWorld& w) {
        if (best) return;
        best = w.PointAt({p.x, 0, p.z}, layerMask);
    });
    if (best) best->distance = t;
    return best;
}

std::optional<RaycastHit> Physics::RaycastFromScreen(const render::Camera& camera, engine::Vector2 screenPoint,
                                                     float maxDistance, uint32_t layerMask) {
    return RaycastGround(camera.ScreenPointToRay(screenPoint), maxDistance, layerMask);
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    // Of adds the system when there is none yet, so a pair set before the first collider is kept.
    if (engine::Engine* e = engine::Engine::CurrentOrNull())
        PhysicsSystem::Of(*e).IgnoreLayerCollision(layerA, layerB, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
    engine::Engine* e = engine::Engine::CurrentOrNull();
    auto* sys = e ? e->GetSystem<PhysicsSystem>() : nullptr;
    // Without a system no pair is ignored. A layer outside 0..31 collides with nothing, so it
    // reads as ignored.
    return sys ? !sys->LayersCollide(layerA, layerB) : false;
}

}  // namespace physics
