/*
 * Plays a hooked fish pulling on the line, with active choosing between two states. While it is
 * false OnUpdate pins target to init; while it is true Fight swings target about and turns the
 * fish. Test restarts TestSequence, which clears active, plays cast, bite and hook, and sets
 * active again at the end.
 */
#include "fishing/developer/TestCaughtLineMove.h"

#include <algorithm>
#include <cmath>

#include "fishing/FishingMath.h"
#include "fishing/developer/BenchCast.h"
#include "platform/animation/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/render/LineRenderer.h"

using engine::Quaternion;
using engine::Vector3;
using namespace FishingMath;

void TestCaughtLineMove::OnUpdate() {
    engine::Transform* p = player.Get();
    engine::Transform* hook = init.Get();
    engine::Transform* moving = target.Get();
    if (!p || !hook || !moving) return;
    const Vector3 toHook = (hook->Position() - p->Position()).Normalized();
    if (toHook.SqrMagnitude() > 1e-10f) p->SetRotation(Quaternion::Euler(60, 0, 0) * Quaternion::LookRotation(toHook));
    if (auto* l = line.Get(); l && lineBase) l->SetPositions({lineBase->Position(), moving->Position()});
    if (active) {
        Fight(FrameDelta());
        return;
    }
    moving->SetPosition(hook->Position());
    if (auto* marker = movementXDir.Get()) marker->SetPosition(hook->Position() + TurnY(toHook, -90) * 5.0f);
}

// Relies on OnUpdate having checked target, init and player in the same frame.
void TestCaughtLineMove::Fight(float dt) {
    engine::Transform* moving = target.Get();
    const Vector3 hook = init->Position(), playerAt = player->Position();
    movementTimer -= dt;
    // A new swing target is drawn after a random 0 to 2 s with the default refresh: a draw of 0.5
    // gives 1 s.
    if (movementTimer < 0) {
        movementTimer = RandomRange(0, 1) * movementTimeRefresh;
        movemetTarget = HookedSwingTarget(hook, playerAt - hook, GameNow(), movementForceY, movementAmplitudY,
                                          movementForce, movementAmplitud);
    }
    const Vector3 at =
        FishingMath::SmoothDamp(moving->Position(), movemetTarget, movementRefSpeed, movementSmoothTime, dt);
    moving->SetPosition(at);
    // f blends two headings: 0 looks away from the player, 1 away from the hook. An angleDir of 15
    // out of 30 gives 0.5; a zero maxAngleDir cannot be divided by, so f is 1.
    const float f = maxAngleDir != 0 ? std::clamp(angleDir / maxAngleDir, 0.0f, 1.0f) : 1.0f;
    const Vector3 look = Vector3::Lerp((at - playerAt).Normalized(), (at - hook).Normalized(), f);
    if (auto* body = fish.Get(); body && look.SqrMagnitude() > 1e-10f)
        body->SetRotation(
            RotateTowards(body->Rotation(), Quaternion::LookRotation(look.Normalized()), rotationMaxDegressdelta));
    if (auto* a = fishAnim.Get()) {
        a->SetBool("IsMoving", true);
        a->SetFloat("MovementSpeed", fishMovementAnimSpeed);
    }
}

void TestCaughtLineMove::Test() {
    if (testRoutine) StopRoutine(testRoutine);
    testRoutine = StartRoutine(TestSequence());
}

engine::Routine TestCaughtLineMove::TestSequence() {
    active = false;
    if (auto* moving = target.Get(); moving && init) moving->SetPosition(init->Position());
    // From zero, the first Fight step makes the timer negative and draws a fresh target at once.
    movementTimer = 0;
    if (auto* a = playerAnim.Get()) {
        // Clears what an interrupted run may have left set, as Test can stop the sequence during a
        // wait.
        a->SetBool("IsFishing", false);
        a->ResetTrigger("CastRodSoft");
        a->ResetTrigger("FishBaited");
        a->ResetTrigger("FishHooked");
        a->SetTrigger("ToIdle");
    }
    co_await engine::Seconds{1.0f};
    co_await BenchCastBiteHook(playerAnim);
    active = true;
    testRoutine = {};
}
