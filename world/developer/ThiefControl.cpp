/*
 * Collects A and D per frame as flags and turns them into movement in the fixed step, while the
 * animation, the sprite's flip and the child's rotation change at once. The body, the animator and
 * the sprite are each optional and checked before use.
 */
#include "world/developer/ThiefControl.h"

#include <memory>

#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Transform.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"

ThiefControl* ThiefControl::AddTo(engine::GameObject& go) {
    auto* body = go.AddComponent<physics::Rigidbody2D>();
    body->SetBodyType(physics::BodyType2D::Kinematic);
    body->SetGravityScale(0);
    auto walk = std::make_shared<animation::AnimatorController>();
    walk->parameters.push_back({"Walk", animation::ParameterType::Bool});
    go.AddComponent<animation::Animator>()->SetController(walk);
    // Added last because its OnCreate looks up the body and the animator. No sprite renderer is
    // added here, so sprite_ stays null unless the object already has one.
    return go.AddComponent<ThiefControl>();
}

void ThiefControl::OnCreate() {
    body_ = GetComponent<physics::Rigidbody2D>();
    animator_ = GetComponent<animation::Animator>();
    sprite_ = GetComponent<render::SpriteRenderer>();
}

void ThiefControl::Walk(bool flip, float angle) {
    if (animator_) animator_->SetBool("Walk", true);
    if (sprite_) sprite_->flipX = flip;
    if (GetTransform().ChildCount() > 0)
        GetTransform().GetChild(0)->SetRotation(engine::Quaternion::Euler(0, 0, angle));
}

void ThiefControl::OnUpdate() {
    const input::Input& in = input::Input::Current();
    if (in.GetKey(input::KeyCode::A)) {
        Walk(true, 90);
        left_ = true;
    }
    // With both keys held, D runs last: the object faces right, and the two steps cancel out.
    if (in.GetKey(input::KeyCode::D)) {
        Walk(false, -90);
        right_ = true;
    }
}

void ThiefControl::OnFixedUpdate() {
    const float step = GetEngine().GetTime().FixedDeltaTime() * Speed;
    if (body_) {
        if (left_) body_->SetPosition(body_->Position() + engine::Vector2{-step, 0});
        if (right_) body_->SetPosition(body_->Position() + engine::Vector2{step, 0});
    }
    // Cleared only here, so a key seen between two fixed steps is not lost.
    left_ = right_ = false;
}
