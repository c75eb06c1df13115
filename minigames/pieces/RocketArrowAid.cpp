/*
 * Turns the arrow's local z each frame along the line from its parent to the pad.
 */
#include "minigames/pieces/RocketArrowAid.h"

#include <cmath>

#include "platform/engine/Mathf.h"

void RocketArrowAid::OnUpdate() {
    auto& t = GetTransform();
    targetRotation = t.LocalEulerAngles();
    const engine::Transform* pad = baseTransform.Get();
    const engine::Transform* rocket = t.Parent();
    if (!pad || !rocket) return;
    direction = pad->Position() - rocket->Position();
    // The angle is measured from the x axis but the arrow points up, so a pad straight above gives
    // 90 - 90 = 0.
    targetAngle = std::atan2(direction.y, direction.x) * engine::Mathf::Rad2Deg - 90;
    targetRotation.z = targetAngle;
    t.SetLocalEulerAngles(targetRotation);
}
