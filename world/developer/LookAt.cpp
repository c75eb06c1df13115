/*
 * Turns the object towards the pointer each frame; with no main camera it keeps its last rotation.
 */
#include "world/developer/LookAt.h"

#include <cmath>

#include "platform/engine/Mathf.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Transform.h"
#include "world/developer/PointerWorldPoint.h"

void LookAt::OnUpdate() {
    const auto target = PointerWorldPoint(kPointerDepth);
    if (!target) return;
    const engine::Vector3 dir = (*target - GetTransform().Position()).Normalized();
    // Degrees from the x axis: a target straight above gives 90.
    const float angle = std::atan2(dir.y, dir.x) * engine::Mathf::Rad2Deg;
    GetTransform().SetRotation(engine::Quaternion::Euler(0, 0, angle + RotationOffset));
}
