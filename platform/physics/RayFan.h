#pragma once
// Many ray casts from one origin against one mask (a field of view's sweep): the colliders in
// reach are found once, so each ray tests only the shapes in its direction. Cast(direction)
// gives what Physics::Raycast(origin, direction, maxDistance, mask, triggers) gives, as long as
// no collider moves, changes or comes and goes: make one per sweep, within one frame's work.
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/physics/GroundWorld.h"
#include "platform/physics/Physics.h"

namespace physics {

class RayFan {
public:
    RayFan(engine::Vector3 origin, float maxDistance, uint32_t layerMask,
           QueryTriggers triggers = QueryTriggers::Collide);

    std::optional<RaycastHit> Cast(engine::Vector3 direction) const;

private:
    struct Part {
        const GroundWorld* world;
        GroundWorld::FanShapesPtr shapes;
    };
    std::vector<Part> parts_;
};

}  // namespace physics
