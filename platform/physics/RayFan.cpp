#include "platform/physics/RayFan.h"

#include "platform/physics/EachGroundWorld.h"

namespace physics {

RayFan::RayFan(engine::Vector3 origin, float maxDistance, uint32_t layerMask, QueryTriggers triggers) {
    ForEachGroundWorld([&](const GroundWorld& w) {
        parts_.push_back({&w, w.GatherFan(origin, maxDistance, layerMask, triggers)});
    });
}

std::optional<RaycastHit> RayFan::Cast(engine::Vector3 direction) const {
    // The nearest over the worlds, the first one on a tie, as Physics::Raycast.
    std::optional<RaycastHit> best;
    for (const Part& part : parts_) {
        auto hit = part.world->RaycastFan(*part.shapes, direction);
        if (hit && (!best || hit->distance < best->distance)) best = hit;
    }
    return best;
}

}  // namespace physics
