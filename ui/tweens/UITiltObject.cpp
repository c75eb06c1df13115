/*
 * Turns an object, a fraction per call, to the direction between it and a parent target.
 * RotateTowards moves the parent first, derives the goal from both world positions and blends the
 * current rotation into it through Nlerp; SetObjectRotation skips the blend.
 */
#include "ui/tweens/UITiltObject.h"

#include <algorithm>

#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

using engine::Quaternion;
using engine::Vector3;

Quaternion UITiltObject::Nlerp(Quaternion a, Quaternion b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // q and -q are the same rotation; flipping b when the dot product is negative keeps the blend
    // on the shorter arc.
    if (Quaternion::Dot(a, b) < 0) b = {-b.x, -b.y, -b.z, -b.w};
    Quaternion q{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
    return q.Normalized();
}

void UITiltObject::RotateTowards(Vector3 p, bool invertXAxis, bool invertYAxis) {
    engine::GameObject* obj = objectToRotate.Get();
    engine::GameObject* parent = parentTarget.Get();
    if (!obj || !parent) return;
    parent->GetTransform().SetLocalPosition(p * 0.5f + Vector3{0, 0, -20});
    const Vector3 d = obj->GetTransform().Position() - parent->GetTransform().Position();
    Vector3 e = Quaternion::LookRotation(d).EulerAngles();
    if (invertXAxis) e.x = -e.x;
    if (invertYAxis) e.y = -e.y;
    const Quaternion target = Quaternion::Euler(e.x, e.y - 180.0f, e.z);
    engine::Transform& t = obj->GetTransform();
    // At tiltFrequency 4 a frame of 0.02 s covers 0.08 of the way left; from 0.25 s on, Nlerp's
    // clamp makes it land on the target.
    t.SetRotation(Nlerp(t.Rotation(), target, tiltFrequency * engine::Time::Current().DeltaTime()));
}

void UITiltObject::SetObjectRotation(Vector3 euler) {
    if (engine::GameObject* obj = objectToRotate.Get()) obj->GetTransform().SetEulerAngles(euler);
}
