/*
 * Checks three ways of turning an object: by dragging, with inertia after release, by tilting
 * towards a target that is moved, and at a steady speed. The drag tests call the pointer handlers
 * directly and send mouse moves through the input queue, because the rotator takes its movement
 * from the mouse axis; the event data they pass stays at its defaults.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/PointerEventData.h"
#include "ui/tweens/RotateOverTime.h"
#include "ui/tweens/UIRotateObject.h"
#include "ui/tweens/UITiltObject.h"

using engine::Quaternion;
using engine::Vector3;

namespace {

// Yaw of the object in degrees, -180..180.
float Yaw(const engine::GameObject& g) {
    // Folds the angle so that the direction shows in the sign: 350 becomes -10.
    float y = g.GetTransform().EulerAngles().y;
    return y > 180 ? y - 360 : y;
}

// Makes this frame's "Mouse X" read `axis`.
void SetMouseX(float axis) {
    input::Input& in = input::Input::Current();
    // The first move only parks the pointer at x 100. The axis is the difference between two
    // frames, so without this step it would depend on where the pointer was before.
    in.Queue({input::InputEvent::Kind::MouseMove, input::KeyCode::None, 0, 0, {100, 100}, {}});
    in.BeginFrame();
    // Dividing by the scale cancels the factor that the axis applies to the pointer's movement, so
    // the axis reads the wanted value.
    in.Queue({input::InputEvent::Kind::MouseMove,
              input::KeyCode::None,
              0,
              0,
              {100 + axis / input::Input::kMouseAxisScale, 100},
              {}});
    in.BeginFrame();
}

TEST(UIRotateObjectTest, InertiaOnlyAfterAFastDrag) {
    struct Case {
        float lastMove;
        bool turns;
        float sign;
    };
    // A last move of 0.4 gives no inertia and 0.5 does, so the limit lies between them. The turn
    // goes against the axis: +0.5 turns to negative yaw, -0.5 to positive.
    for (const Case c : {Case{0.4f, false, 0}, Case{0.5f, true, -1}, Case{-0.5f, true, 1}}) {
        // A new engine for each case keeps the rotation and mouse state of one from leaking into
        // the next.
        engine::Engine e;
        engine::GameObject* target = e.CreateObject("model");
        auto* rotator = e.CreateObject("handle")->AddComponent<UIRotateObject>();
        rotator->SetObjectToRotate(target);
        ui::PointerEventData p;
        rotator->OnPointerDown(p);
        SetMouseX(c.lastMove);
        rotator->OnDrag(p);
        const float afterDrag = Yaw(*target);
        EXPECT_NEAR(afterDrag, -c.lastMove * rotator->rotationSpeed, 1e-3f);
        rotator->OnPointerUp(p);
        rotator->OnEndDrag(p);
        EXPECT_EQ(rotator->inertiaCoroutine.IsRunning(), c.turns) << c.lastMove;
        // Capped at 30 steps, 0.3 s, so inertia that did not end would fail the check below
        // instead of hanging the test.
        for (int i = 0; i < 30 && rotator->inertiaCoroutine.IsRunning(); ++i) e.Step(0.01f);
        if (c.turns) {
            EXPECT_FALSE(rotator->inertiaCoroutine.IsRunning());  // about rotationSpeed / 50 s
            // Multiplying by the expected sign lets one comparison cover both directions.
            EXPECT_GT((Yaw(*target) - afterDrag) * c.sign, 10.0f);
        } else {
            EXPECT_NEAR(Yaw(*target), afterDrag, 1e-3f);
        }
    }
}

TEST(UIRotateObjectTest, IdleTurnsOnlyWhileNotPressedAndClearingStopsInertia) {
    engine::Engine e;
    engine::GameObject* target = e.CreateObject("model");
    auto* rotator = e.CreateObject("handle")->AddComponent<UIRotateObject>();
    rotator->rotateIdle = true;
    rotator->SetObjectToRotate(target);
    e.Step(0.1f);
    // 3 degrees in 0.1 s is an idle speed of 30 a second. The same step while pressed must add
    // nothing.
    EXPECT_NEAR(Yaw(*target), -3.0f, 1e-3f);
    ui::PointerEventData p;
    rotator->OnPointerDown(p);
    e.Step(0.1f);
    EXPECT_NEAR(Yaw(*target), -3.0f, 1e-3f);
    SetMouseX(1.0f);
    // Neither OnDrag nor OnPointerUp is sent: the end of the drag alone starts the inertia if the
    // axis is fast enough.
    rotator->OnEndDrag(p);
    ASSERT_TRUE(rotator->inertiaCoroutine.IsRunning());
    rotator->SetObjectToRotate(nullptr);
    EXPECT_FALSE(rotator->inertiaCoroutine.IsRunning());
    EXPECT_FALSE(rotator->isPointerDown);
}

TEST(UITiltObjectTest, MovesTheTargetAndTurnsTowardsIt) {
    engine::Engine e;
    auto* tilt = e.CreateObject("tilt")->AddComponent<UITiltObject>();
    engine::GameObject* obj = e.CreateObject("item");
    engine::GameObject* parent = e.CreateObject("target");
    tilt->objectToRotate = obj;
    tilt->parentTarget = parent;
    e.Step(0.05f);
    tilt->RotateTowards({0, 0, 0}, false, false);
    // Zero input still puts the target at z -20. Seen from the item at the origin that is straight
    // behind, hence the half turn expected below.
    EXPECT_EQ(parent->GetTransform().LocalPosition(), (Vector3{0, 0, -20}));
    // Looking along +Z, then half a turn about Y: each call goes a share of the way there.
    const float first = Quaternion::Angle(obj->GetTransform().Rotation(), Quaternion::Euler(0, 180, 0));
    EXPECT_GT(first, 100.0f);
    EXPECT_LT(first, 179.0f);
    // Each call covers only part of the remaining angle, so it takes many of them to come within
    // half a degree.
    for (int i = 0; i < 60; ++i) {
        e.Step(0.05f);
        tilt->RotateTowards({0, 0, 0}, false, false);
    }
    EXPECT_LT(Quaternion::Angle(obj->GetTransform().Rotation(), Quaternion::Euler(0, 180, 0)), 0.5f);
    // Unlike RotateTowards, this takes effect in full at once.
    tilt->SetObjectRotation({0, 30, 0});
    EXPECT_LT(Quaternion::Angle(obj->GetTransform().Rotation(), Quaternion::Euler(0, 30, 0)), 0.01f);
    tilt->parentTarget = nullptr;
    tilt->RotateTowards({4, 4, 0}, true, true);  // a missing object: nothing
}

TEST(RotateOverTimeTest, TurnsBySpeedPerSecond) {
    engine::Engine e;
    auto* r = e.CreateObject("fan")->AddComponent<RotateOverTime>();
    for (int i = 0; i < 5; ++i) e.Step(0.1f);
    // 45 degrees in 0.5 s: the default speed is 90 a second.
    EXPECT_NEAR(Yaw(r->GetGameObject()), 45.0f, 0.01f);
}

}  // namespace
