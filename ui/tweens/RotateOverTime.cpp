/*
 * Scales the turn by frame time: 90 degrees per second over 0.1 s gives 9.
 */
#include "ui/tweens/RotateOverTime.h"

#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

void RotateOverTime::OnUpdate() { GetTransform().Rotate(rotationDir * (speed * engine::Time::Current().DeltaTime())); }
