/*
 * Throws a caught fish along a quadratic Bezier curve from the water into the player's hand. Test
 * restarts CatchSequence, which resets fish and player, waits for BenchCastBiteHook, shows the
 * fish and then awaits CaughtAnimation for the flight. OnUpdate runs beside it: it keeps the
 * player turned to initPoint, redraws the line and listens for Space. IsBig decides which hand,
 * holder point and end rotation the flight uses.
 */
#include "fishing/developer/TestFishAnimation.h"

#include <algorithm>
#include <vector>

#include "fishing/FishingMath.h"
#include "fishing/developer/BenchCast.h"
#include "fishing/LocalLakeFish.h"
#include "platform/animation/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/input/Input.h"
#include "platform/render/LineRenderer.h"

using engine::Quaternion;
using engine::Vector3;
using namespace FishingMath;

namespace {
// An unset curve means linear progress: t comes back as it went in.
float EvaluateBenchCurve(const TestFishAnimation::Curve& curve, float t) { return curve ? curve(t) : t; }
}  // namespace

void TestFishAnimation::OnCreate() {
    if (auto* l = line.Get()) l->positions.assign(static_cast<size_t>(std::max(points, 0)), Vector3{});
}

// Gives the start direction's share along world right, from -1 to 1. With initPoint 2.5 to the
// right and 4 ahead of the player it is 2.5 / 4.72 = 0.53, and -0.53 for a big fish.
float TestFishAnimation::Side() const {
    if (!playerBaitOwner) return 0;
    const float s = Vector3::Dot((initPoint - playerBaitOwner->Position()).Normalized(), Vector3::Right());
    return IsBig() ? -s : s;
}

void TestFishAnimation::OnUpdate() {
    engine::Transform* owner = playerBaitOwner.Get();
    if (!owner) return;
    const Vector3 toInit = Flat(initPoint - owner->Position());
    if (toInit.SqrMagnitude() > 1e-10f) {
        const Quaternion look = Quaternion::LookRotation(toInit.Normalized());
        owner->SetRotation(playerRot ? Quaternion::Euler(60, 0, 0) * look : look);
    }
    if (input::Input::Current().GetKeyDown(input::KeyCode::Space)) Test();
    auto* l = line.Get();
    if (!l || !playerRightHandHolder) return;
    const Vector3 control =
        owner->Position() + Vector3{Side() * PLAYER_THIRD_POINT_OFFSET.x, 0, PLAYER_THIRD_POINT_OFFSET.y};
    std::vector<Vector3> curve;
    // Zero or negative points skip the loop, so the division by points is not reached and the line
    // stays empty.
    for (int i = 0; i < points; ++i)
        curve.push_back(LocalLakeFish::GetQuadraticBezierPoint(static_cast<float>(i) / static_cast<float>(points),
                                                               initPoint, control, playerRightHandHolder->Position()));
    l->SetPositions(std::move(curve));
}

void TestFishAnimation::Test() {
    if (fishAnimation) StopRoutine(fishAnimation);
    fishAnimation = StartRoutine(CatchSequence());
}

engine::Routine TestFishAnimation::CatchSequence() {
    if (randomPoint) {
        const engine::Vector2 r = engine::Vector2{RandomRange(-1, 1), RandomRange(-1, 1)};
        // A draw is stretched to 3 units, as (0.6, 0.8) gives (1.8, 0, 2.4); one near zero has no
        // direction, so forward replaces it.
        const Vector3 d =
            Vector3{r.x, 0, r.y}.SqrMagnitude() > 1e-10f ? Vector3{r.x, 0, r.y}.Normalized() : Vector3::Forward();
        initPoint = d * 3.0f;
    }
    startPositon = initPoint;
    if (auto* f = fish.Get()) {
        f->SetPosition(startPositon);
        f->SetLocalScale(Vector3::One() * weight);
        if (playerBaitOwner) {
            const Vector3 toPlayer = Flat(playerBaitOwner->Position() - startPositon);
            if (toPlayer.SqrMagnitude() > 1e-10f && body)
                body->SetRotation(Quaternion::LookRotation(toPlayer.Normalized()));
        }
        // Hidden during cast and bite; it reappears about 5 s later (3 + 1 + 1), when the rod is
        // released.
        f->GetGameObject().SetActive(false);
    }
    if (auto* a = playerAnim.Get()) {
        // A finished run leaves its caught flag set, so both are cleared before the next.
        a->SetBool("CaughtFish", false);
        a->SetBool("CaughtBigFish", false);
    }
    co_await BenchCastBiteHook(playerAnim);
    co_await engine::Seconds{1.0f};
    if (auto* a = playerAnim.Get()) {
        a->SetBool(IsBig() ? "CaughtBigFish" : "CaughtFish", true);
        a->SetTrigger("ReleaseRod");
    }
    if (auto* f = fish.Get()) f->GetGameObject().SetActive(true);
    if (auto* a = anim.Get()) a->SetTrigger("ToIdle");
    co_await CaughtAnimation(CAUGHT_ANIMATION_DURATION);
    if (auto* a = playerAnim.Get()) a->SetBool("IsFishing", false);
    fishAnimation = {};
}

engine::Routine TestFishAnimation::CaughtAnimation(float movementDuration) {
    engine::Transform* f = fish.Get();
    engine::Transform* owner = playerBaitOwner.Get();
    if (!f || !owner) co_return;
    const bool big = IsBig();
    engine::Ref<engine::Transform> hand = big ? playerRightHandHolder : playerLeftHandHolder;
    engine::Ref<engine::Transform> holder = f->FindBreadthFirst(big ? "CaughtBigHolderPoint" : "CaughtHolderPoint");
    const float m = holder ? Vector3::Distance(f->Position(), holder->Position()) : 0.8f;
    const float sign = Vector3::Dot((f->Position() - owner->Position()).Normalized(), Vector3::Right());
    // Shift from the hand to the fish's final position. For a big fish it is measured once, before
    // the flight turns the body. A small fish at scale 1 with sign 0.53 and no holder point gets
    // about (-0.027, 0, -0.8).
    const Vector3 offset = big && holder && body ? body->Position() - holder->Position()
                                                 : Vector3{sign * -0.05f, 0, -m} * f->LocalScale().x;
    const float roll = big ? 20.0f : RandomRange(60, 90) * sign;
    const Quaternion motion = Quaternion::Euler(0, baseRot, roll);
    const Quaternion end =
        big ? owner->Rotation() * Quaternion::Euler(bigRotationBase.x, bigRotationBase.y, 0) : motion;
    if (auto* a = anim.Get()) a->SetTrigger("Baited");
    // Starting below zero holds the fish at t 0 for the first 0.03 s, since t is clamped.
    float time = -0.03f;
    // The test comes before the time step, so the last pass overshoots the duration and is clamped
    // to t 1, which completes the curve.
    while (time <= movementDuration) {
        time += FrameDelta();
        const float t = std::clamp(time / movementDuration, 0.0f, 1.0f);
        const Vector3 control =
            owner->Position() + Vector3{PLAYER_THIRD_POINT_OFFSET.x * sign, 0, PLAYER_THIRD_POINT_OFFSET.y};
        // Read anew each frame because the hand can move with the player's animation.
        const Vector3 endPoint = (hand ? hand->Position() : owner->Position()) + offset;
        const Vector3 at = LocalLakeFish::GetQuadraticBezierPoint(EvaluateBenchCurve(caughtAnimationCurve, t),
                                                                  startPositon, control, endPoint);
        // Up to t 0.9 the vector points from the new position back to the previous one; a fish
        // that has not moved gives zero and keeps its rotation.
        const Vector3 look = t > 0.9f ? (endPoint - control).Normalized() : (f->Position() - at).Normalized();
        if (look.SqrMagnitude() > 1e-10f) {
            const Quaternion blend =
                Quaternion::Slerp(motion * Quaternion::LookRotation(look), end, EvaluateBenchCurve(rotationCurve, t));
            targetBodyRotation = RotateTowards(targetBodyRotation, blend, maxdelta);
        }
        if (auto* b = body.Get()) b->SetRotation(targetBodyRotation);
        f->SetPosition(at);
        co_await engine::NextFrame{};
    }
}
