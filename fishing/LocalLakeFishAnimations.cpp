// The timed routines of a lake fish: nibbling at a rod and the caught flight into the hand.
#include <algorithm>
#include <cmath>

#include "characters/BaseCharacterEquipment.h"
#include "characters/CharacterBody.h"
#include "fishing/LocalLakeFish.h"
#include "fishing/FishingMath.h"
#include "match/GamePlayer.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

using engine::Quaternion;
using engine::Vector3;
using namespace FishingMath;

namespace {

float EvaluateFishCurve(const LocalLakeFish::Curve& curve, float t) { return curve ? curve(t) : t; }

}  // namespace

// Two approaches to the rod, each followed by a slow retreat, then either another full round or an
// escape. Each awaited routine finishes before the next starts, so they never steer the fish at
// the same time. The rod's point stays in targetPosition until the escape.
engine::Routine LocalLakeFish::CharmAnimation() {
    SetAnimMoving(false, 1);
    const Vector3 dir = Flat(targetPosition - GetTransform().Position()).Normalized();
    // 0.71 is about the cosine of 45 degrees. A rod 30 degrees off the nose gives 0.87 and a quick
    // 0.2 second turn; one at 90 degrees gives 0 and takes a full second.
    co_await RotateToAnimation(dir, Vector3::Dot(Forward(), dir) > 0.71f ? 0.2f : 1.0f);
    co_await engine::Seconds{0.3f};
    co_await MoveFordwardAnimation();
    co_await engine::NextFrame{};
    co_await MoveBackwardAnimation(Random(2.7f, 3.5f));
    co_await engine::NextFrame{};
    co_await MoveFordwardAnimation();
    co_await engine::NextFrame{};
    co_await MoveBackwardAnimation(Random(3.0f, 4.0f));
    co_await engine::Seconds{0.4f};
    // The repeated round does its own escape and its own return to Idle, so this one must leave
    // without swimming away again. With 1.5 or less life left there is no repeat.
    if (lifeTime > 1.5f && Random(0, 1) < 0.35f) {
        co_await CharmAnimation();
        currentAnimation = {};
        co_return;
    }
    // The direction is worked out from the rod's point before the call replaces that point with
    // the escape target.
    SetTargetPosition(GetTransform().Position() + EscapeDirection(targetPosition, false) * TARGET_DISTANCE);
    co_await MoveFordwardAnimation();
    state = LocalLakeFishState::Idle;
    currentAnimation = {};
}

// The share t grows with elapsed time but is applied to the rotation already reached, so the turn
// closes faster than evenly. With 0.2 seconds and frames of 0.05, t is 0.25, 0.5, 0.75 and 1,
// leaving 75, 37.5, 9.4 and 0 percent of the angle. A time of zero skips the loop, and with it the
// division.
engine::Routine LocalLakeFish::RotateToAnimation(Vector3 dir, float timeToReach) {
    float timeToLook = timeToReach;
    while (timeToLook > 0) {
        timeToLook -= FrameDelta();
        const float t = std::min(1.0f, 1 - timeToLook / timeToReach);
        // A zero direction has no look rotation, so a fish already on its target keeps the one it
        // has.
        if (dir.SqrMagnitude() > 1e-10f)
            targetBodyRotation = Quaternion::Slerp(targetBodyRotation, Quaternion::LookRotation(dir), t);
        TiltBody();
        co_await engine::NextFrame{};
    }
}

engine::Routine LocalLakeFish::MoveFordwardAnimation() {
    SetAnimMoving(true, 2);
    // The target is read again each frame, so a change on the way is followed. The loop stops 0.12
    // short rather than waiting for an exact match.
    while (Vector3::Distance(GetTransform().Position(), targetPosition) > 0.12f) {
        const Vector3 to = targetPosition - GetTransform().Position();
        Move(targetPosition, 1.5f * FrameDelta());
        TurnTowards(to, 0.05f);
        co_await engine::NextFrame{};
    }
}

engine::Routine LocalLakeFish::MoveBackwardAnimation(float timeToBackward) {
    SetAnimMoving(false, 1);
    // Drawn once per call, so a single retreat keeps its slant while the next may take another.
    const float angleToOffset = static_cast<float>(RandomInt(-30, 30));
    while (timeToBackward > 0) {
        const float dt = FrameDelta();
        timeToBackward -= dt;
        const Vector3 d = (targetPosition - GetTransform().Position()).Normalized();
        // The step points away from the target while the turn below still faces it, so the fish
        // backs off with its eye on the rod. At 0.3 per second, three seconds make about 0.9
        // units.
        GetTransform().Translate(-TurnY(d, angleToOffset) * (0.3f * dt));
        TurnTowards(d, 0.05f);
        co_await engine::NextFrame{};
    }
}

engine::Routine LocalLakeFish::CaughtAnimation(float movementDuration) {
    // The negative start clamps to t = 0, which holds the fish at its start for the first 0.03
    // seconds.
    float time = -0.03f;
    const bool isBigFish = weight >= BIG_SIZE_LB;
    GamePlayer* owner = playerBaitOwner.Get();
    engine::Ref<engine::Transform> playerHandHolder;
    if (owner)
        if (auto* character = owner->bodyCharacter.Get())
            if (auto* current = character->CurrentBody())
                playerHandHolder = isBigFish ? current->GetRightHandHolder() : current->GetLeftHandHolder();
    engine::Ref<engine::Transform> caughtPoint =
        GetTransform().FindBreadthFirst(isBigFish ? "CaughtBigHolderPoint" : "CaughtHolderPoint");
    // Without a holder point the small hold assumes a length of 0.8, and the big hold uses no
    // offset at all.
    const float m = caughtPoint ? Vector3::Distance(GetTransform().Position(), caughtPoint->Position()) : 0.8f;
    const Vector3 ownerStart = owner ? owner->Position() : GetTransform().Position();
    // Not just a side but the x part of the unit direction from owner to fish, from -1 to 1. A
    // fish 6 to the right and 8 ahead gives 0.6, so the path's bend moves 1.8 sideways instead of
    // 3; one straight ahead gives no sideways bend and, if small, no roll.
    const float sign = Vector3::Dot((GetTransform().Position() - ownerStart).Normalized(), Vector3::Right());
    auto bodyOffset = [&]() -> Vector3 {
        if (auto* b = body.Get(); b && caughtPoint) return b->GetTransform().Position() - caughtPoint->Position();
        return {};
    };
    Vector3 offset = isBigFish ? bodyOffset() : Vector3{sign * -0.05f, 0, -m} * GetTransform().LocalScale().x;
    const float roll = isBigFish ? 20.0f : Random(60, 90) * sign;
    const Quaternion motionRotation = Quaternion::Euler(0, 180, roll);
    // The owner's rotation is read once here, so the final hold of a big fish does not follow
    // later turns of the player.
    const Quaternion endRotation =
        isBigFish ? (owner ? owner->Rotation() : Quaternion::Identity()) * Quaternion::Euler(8.4f, 88.4f, 0)
                  : motionRotation;
    SetAnimTrigger("Baited");
    const char* caughtBool = isBigFish ? "IsBigCaught" : "IsCaught";

    // Asked anew each frame because the hand moves and the player may vanish in flight; the last
    // fallback is the fish's own position.
    auto hand = [&]() -> Vector3 {
        if (auto* h = playerHandHolder.Get()) return h->Position();
        if (auto* o = playerBaitOwner.Get()) return o->Position();
        return GetTransform().Position();
    };
    while (time <= movementDuration) {
        time += FrameDelta();
        const float t = std::clamp(time / movementDuration, 0.0f, 1.0f);
        const float c = EvaluateFishCurve(caughtAnimationCurve, t);
        // The holder point moves as the body turns, so the big fish's offset has to be measured
        // again each frame.
        if (isBigFish) offset = bodyOffset();
        const Vector3 ownerPosition = playerBaitOwner ? playerBaitOwner->Position() : ownerStart;
        const Vector3 control =
            ownerPosition + Vector3{PLAYER_THIRD_POINT_OFFSET.x * sign, 0, PLAYER_THIRD_POINT_OFFSET.y};
        const Vector3 end = hand() + offset;
        const Vector3 target = GetQuadraticBezierPoint(c, startPositon, control, end);
        Vector3 look;
        // In the last tenth the fish looks along the line from bend to hand, the curve's direction
        // at its end. Before that it uses the step from the new point back to the old one, which
        // works only because the position is not written until the end of the frame.
        if (t > 0.9f) {
            look = (end - control).Normalized();
            SetAnimBool(caughtBool, true);
        } else {
            look = (GetTransform().Position() - target).Normalized();
        }
        if (look.SqrMagnitude() > 1e-10f) {
            const Quaternion rotation = motionRotation * Quaternion::LookRotation(look);
            const Quaternion blend =
                Quaternion::Slerp(rotation, endRotation, EvaluateFishCurve(caughtRotationCurve, t));
            targetBodyRotation = RotateTowards(targetBodyRotation, blend, 1.0f);
        }
        if (auto* b = body.Get()) b->GetTransform().SetRotation(targetBodyRotation);
        GetTransform().SetPosition(target);
        co_await engine::NextFrame{};
    }
    SetAnimBool(caughtBool, true);
    // Follows the hand until life runs out. Each frame closes 5 percent of the remaining turn,
    // about half of it after 14 frames.
    while (lifeTime > 0) {
        if (isBigFish) offset = bodyOffset();
        targetBodyRotation = Quaternion::Slerp(targetBodyRotation, endRotation, 0.05f);
        if (auto* b = body.Get()) b->GetTransform().SetRotation(targetBodyRotation);
        GetTransform().SetPosition(hand() + offset);
        co_await engine::NextFrame{};
    }
    state = LocalLakeFishState::Idle;
    currentAnimation = {};
}
