#pragma once
// The component on a pet's root: follows its owner in the physics step by velocity, jumps to it
// when far, turns towards it, plays idle variations, and sits sad when the owner is dead.
#include "platform/engine/Component.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector3.h"

class BodyAnimator;
class FadeableRenderer;
namespace engine {
class GameObject;
class Transform;
}  // namespace engine
namespace physics {
class Rigidbody;
}
namespace render {
class SpriteRenderer;
}

class PetFollow : public engine::Component {
public:
    static constexpr float VARIATION_TIME = 5.0f;
    static constexpr float VARIATION_TIME_AFTER_MOVING = 2.5f;

    engine::Ref<engine::Transform> target;
    engine::Ref<engine::Transform> targetBody;
    float allowedRange = 3;
    float minSpeed = 2;
    float maxSpeed = 6;
    float maxSqrDistance = 36;
    float teleportSqrDistance = 50;
    engine::Ref<physics::Rigidbody> rigidBody;
    engine::Quaternion targetBodyRotation = engine::Quaternion::Identity();
    engine::Ref<engine::GameObject> body;
    engine::Ref<BodyAnimator> animator;
    engine::Ref<FadeableRenderer> fadeableRenderer;
    engine::Ref<render::SpriteRenderer> shadow;
    float sqrAllowedRange = 9;
    float variationTimer = VARIATION_TIME;
    bool isTargetDeath = false;
    bool isCosmeticPet = false;

    void SetTarget(engine::Transform* t) { target = t; }
    void SetTargetBody(engine::Transform* t) { targetBody = t; }
    void SetIsTargetDeath(bool dead) { isTargetDeath = dead; }
    void SetIsCosmeticPet(bool cosmetic);
    // The match's speed modifier (1 outside a match) x lerp(minSpeed, maxSpeed, sqr / maxSqr).
    float GetSpeed(float sqrDistance) const;
    void SetAlpha(float alpha);
    // The follow step of a living owner.
    virtual void OnFixedUpdated();
    // The velocity the step asked for (world units per second).
    engine::Vector3 Velocity() const { return velocity_; }

protected:
    void OnCreate() override;
    void OnFixedUpdate() override;

private:
    void SetVelocity(engine::Vector3 v);
    void Teleport(engine::Vector3 position);
    void TurnTowards(engine::Vector3 direction, float t);
    engine::Vector3 velocity_{};
};
