/*
 * Moves the object to the pointer each frame, or leaves it in place without a camera.
 */
#include "world/developer/MoveLight.h"

#include "platform/engine/Transform.h"
#include "world/developer/PointerWorldPoint.h"

void MoveLight::OnUpdate() {
    if (const auto target = PointerWorldPoint(kPointerDepth)) GetTransform().SetPosition(*target);
}
