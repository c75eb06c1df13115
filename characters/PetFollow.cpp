/*
 * Moves a pet after its owner by setting a velocity in each physics step. OnCreate finds the parts
 * by child name, OnFixedUpdate chooses between mourning and OnFixedUpdated, and the latter uses
 * the squared distance to the target to choose between a jump, a chase and standing still.
 * targetBodyRotation carries the smoothed heading from step to step, apart from the tilt given to
 * the drawn body.
 */
#include "characters/PetFollow.h"

#include <algorithm>

#include "characters/BodyAnimator.h"
#include "characters/FadeableRenderer.h"
#include "match/GameRunner.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/SpriteRenderer.h"

namespace {

const engine::Quaternion kFacingViewer = engine::Quaternion::Euler(0, 180, 0);

}  // namespace

void PetFollow::OnCreate() {
    rigidBody = GetGameObject().GetComponent<physics::Rigidbody>();
    if (engine::Transform* b = GetTransform().Find("PetBody")) {
        body = &b->GetGameObject();
        animator = b->GetGameObject().GetComponent<BodyAnimator>();
    }
    if (engine::Transform* s = GetTransform().Find("Shadow"))
        shadow = s->GetGameObject().GetComponent<render::SpriteRenderer>();
    fadeableRenderer = GetGameObject().GetComponent<FadeableRenderer>();
    // Distances are compared squared, which spares a square root; allowedRange must therefore be
    // set before creation, or this value computed again.
    sqrAllowedRange = allowedRange * allowedRange;
    // With the flag set before creation there was no body to turn yet, so the setter runs again
    // now that it has been looked up.
    if (isCosmeticPet) SetIsCosmeticPet(true);
}

void PetFollow::SetIsCosmeticPet(bool cosmetic) {
    isCosmeticPet = cosmetic;
    if (!cosmetic || !body) return;
    targetBodyRotation = kFacingViewer;
    body->GetTransform().SetRotation(kFacingViewer);
}

float PetFollow::GetSpeed(float sqrDistance) const {
    GameRunner* runner = GameRunner::Current();
    const float modifier = runner ? runner->SpeedModifier() : 1.0f;
    // The ramp runs over the squared distance. With the defaults, 18 gives t = 0.5 and 2 + 4 * 0.5
    // = 4 before the modifier; from 36 up the speed stays at 6.
    const float t = std::clamp(sqrDistance / maxSqrDistance, 0.0f, 1.0f);
    return modifier * (minSpeed + (maxSpeed - minSpeed) * t);
}

void PetFollow::SetAlpha(float alpha) {
    if (auto* f = fadeableRenderer.Get()) f->SetAlpha(alpha);
    // The shadow's full opacity is the one the pet template gives it, so alpha 1 restores that
    // look and 0.5 gives about 0.059.
    if (auto* s = shadow.Get()) s->color = {0, 0, 0, alpha * 0.11764706f};
}

void PetFollow::SetVelocity(engine::Vector3 v) {
    velocity_ = v;
    if (auto* body = rigidBody.Get()) body->velocity = v;
}

void PetFollow::Teleport(engine::Vector3 position) {
    if (auto* body = rigidBody.Get())
        body->SetPosition(position);
    else
        GetTransform().SetPosition(position);
}

void PetFollow::TurnTowards(engine::Vector3 direction, float t) {
    targetBodyRotation = engine::Quaternion::Slerp(targetBodyRotation, engine::Quaternion::LookRotation(direction), t);
    // The 60 degree tilt goes on the drawn rotation only; kept in targetBodyRotation it would
    // enter the next Slerp and build up step after step.
    if (body) body->GetTransform().SetRotation(engine::Quaternion::Euler(60, 0, 0) * targetBodyRotation);
}

void PetFollow::OnFixedUpdate() {
    if (!target) return;
    if (isTargetDeath) {
        SetVelocity({});
        if (auto* a = animator.Get()) {
            a->SetBool("IsSad", true);
            a->SetBool("IsMoving", false);
        }
    } else {
        OnFixedUpdated();
    }
}

void PetFollow::OnFixedUpdated() {
    if (isCosmeticPet) {
        SetVelocity({});
        targetBodyRotation = kFacingViewer;
        if (body) body->GetTransform().SetRotation(kFacingViewer);
        return;
    }
    const engine::Vector3 d = target->Position() - GetTransform().Position();
    const float s = d.x * d.x + d.y * d.y + d.z * d.z;
    const engine::Vector3 u = d.Normalized();
    bool moving = false;
    if (s > sqrAllowedRange) {
        // Rearmed on each step out of range, so the first idle variation waits 2.5 seconds after
        // the pet has settled.
        variationTimer = VARIATION_TIME_AFTER_MOVING;
        if (s >= teleportSqrDistance) {
            SetVelocity({});
            // One unit short of the owner, on the side the pet came from, which is inside the
            // default range of 3.
            Teleport(target->Position() - u);
            return;
        }
        SetVelocity(u * GetSpeed(s));
        TurnTowards(u, 0.2f);
        moving = true;
    } else {
        // A negative dot product means the two forward directions are more than 90 degrees apart;
        // only then does a resting pet turn.
        if (targetBody && body && engine::Vector3::Dot(body->GetTransform().Forward(), targetBody->Forward()) < 0)
            TurnTowards(u, 0.3f);
        SetVelocity({});
        if (variationTimer > 0) {
            variationTimer -= engine::Time::Current().FixedDeltaTime();
            if (variationTimer <= 0) {
                variationTimer = VARIATION_TIME + static_cast<float>(GetEngine().GetRandom().Range(0, 3));
                if (auto* a = animator.Get()) a->SetTrigger("Variation");
            }
        }
    }
    // Clears the sadness that OnFixedUpdate sets for a dead owner. The cosmetic and jump branches
    // return earlier and leave the flags as they were.
    if (auto* a = animator.Get(); a && a->hasController) {
        a->SetBool("IsSad", false);
        a->SetBool("IsMoving", moving);
    }
}
