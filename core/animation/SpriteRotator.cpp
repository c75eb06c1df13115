/*
 * Adds speed times frame time to the local Euler angles: 90 degrees per second over 0.5 s adds 45.
 */
#include "core/animation/SpriteRotator.h"

#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

void SpriteRotator::OnUpdate() {
    engine::Transform& t = GetTransform();
    t.SetLocalEulerAngles(t.LocalEulerAngles() + rotationSpeed * engine::Time::Current().DeltaTime());
}
