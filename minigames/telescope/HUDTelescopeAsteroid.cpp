/*
 * Sends an asteroid across the view with one push and reports when it has gone far enough.
 * SetRandomMovement places and launches it, the physics body carries it on, and OnUpdate watches
 * its position until the limit triggers onCollision.
 */
#include "minigames/telescope/HUDTelescopeAsteroid.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Random.h"
#include "platform/ui/RectTransform.h"

void HUDTelescopeAsteroid::OnInit() {
    UIComponent::OnInit();
    rigidbody = engine::Ref<physics::Rigidbody2D>(GetGameObject().GetComponent<physics::Rigidbody2D>());
}

void HUDTelescopeAsteroid::SetRandomMovement(engine::Vector2 position, engine::Vector3 direction, float speed) {
    const int a = GetEngine().GetRandom().Range(-5, 5);
    physics::Rigidbody2D* rb = rigidbody.Get();
    // A reused body may still carry speed from its last flight, so the push starts from rest.
    if (rb) rb->SetVelocity({0, 0});
    if (auto* rt = GetGameObject().GetComponent<ui::RectTransform>()) rt->SetAnchoredPosition(position);
    GetTransform().SetLocalEulerAngles({0, 0, static_cast<float>(a)});
    if (rb) {
        // The bodies of this physics library do not turn; the tilt stays as set.
        const engine::Vector3 d = GetTransform().Rotation() * direction;
        rb->AddForce(engine::Vector2{d.x, d.y} * (10000 * speed * GetEngine().GetTime().FixedDeltaTime()),
                     physics::ForceMode2D::Force);
    }
    isMoving = true;
}

void HUDTelescopeAsteroid::StopMovement() {
    if (auto* rb = rigidbody.Get()) rb->SetVelocity({0, 0});
    isMoving = false;
}

void HUDTelescopeAsteroid::OnUpdate() {
    UIComponent::OnUpdate();
    auto* rt = GetGameObject().GetComponent<ui::RectTransform>();
    // With movementBounds 450, half of a 900 wide view, the limit is -990: 90 units beyond the
    // left edge, counted from the right-edge anchor.
    if (rt && rt->AnchoredPosition().x < -2.2f * movementBounds) {
        StopMovement();
        if (onCollision) onCollision(*this);
    }
}
