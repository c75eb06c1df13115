/*
 * Reads the keys once a frame into `velocity` and moves the body by it in the fixed step.
 */
#include "world/developer/Control.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"

void Control::OnCreate() { body_ = GetComponent<physics::Rigidbody>(); }

void Control::OnUpdate() {
    const input::Input& in = input::Input::Current();
    // Normalised so that diagonals are no faster: both axes held give about 0.71 each.
    velocity = engine::Vector3{in.GetAxisRaw("Horizontal"), 0, in.GetAxisRaw("Vertical")}.Normalized() * moveSpeed;
}

void Control::OnFixedUpdate() {
    if (!body_) return;
    body_->MoveAgainstWalls(velocity * GetEngine().GetTime().FixedDeltaTime());
}
