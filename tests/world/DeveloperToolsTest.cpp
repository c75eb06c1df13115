// Developer tools for trying out movement and pointer following, driven by scripted keys and
// pointer on a hand-stepped clock (one fixed step of 0.02 s per frame).
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Quaternion.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInput.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "characters/developer/EmoteAnimationTest.h"
#include "characters/developer/EmotesTest.h"
#include "characters/developer/TestCosmeticEquip.h"
#include "core/HideInProduction.h"
#include "world/WorldMapTemplates.h"
#include "world/developer/DeveloperTools.h"
#include "world/developer/Control.h"
#include "world/developer/LookAt.h"
#include "world/developer/MoveLight.h"
#include "world/developer/ThiefControl.h"

namespace {

using input::KeyCode;
constexpr float kFrame = 0.02f;

// Holds exactly the given keys from the next frame on.
void Hold(input::ScriptedInput& keys, std::vector<KeyCode>& held, const std::vector<KeyCode>& next) {
    // Releasing comes before pressing, so a key that is in both sets ends up held.
    for (KeyCode k : held) keys.KeyUp(k);
    for (KeyCode k : next) keys.KeyDown(k);
    held = next;
}

// Signed difference of two angles in degrees, in -180..180.
float AngleDiff(float a, float b) {
    // fmod keeps the sign and leaves less than a full turn, so one correction is enough. For 10
    // and 350 it gives -340, which becomes 20; for 270 and -90 it gives 0.
    float d = std::fmod(a - b, 360.0f);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return d;
}

// The cases run one after another on the same body, so each also checks that the velocity of the
// case before is replaced, down to a full stop when nothing is held.
TEST(Control, MovesTheBodyByTheNormalisedAxesAtMoveSpeed) {
    engine::Engine e;
    input::InputSystem::Install(e);
    auto* go = e.CreateObject("Mover");
    auto* body = go->AddComponent<physics::Rigidbody>();
    auto* control = go->AddComponent<Control>();
    EXPECT_FLOAT_EQ(control->moveSpeed, 6);
    e.Step(kFrame);

    // Two axes at 1 have the length of the square root of 2, so each part of a diagonal is 6
    // divided by that, about 4.24, and the total speed stays 6.
    const float d = 6 / std::sqrt(2.0f);
    struct Case {
        const char* what;
        std::vector<KeyCode> keys;
        engine::Vector3 velocity;
    };
    const Case cases[] = {
        {"right", {KeyCode::D}, {6, 0, 0}},
        {"left by arrow", {KeyCode::LeftArrow}, {-6, 0, 0}},
        {"forward", {KeyCode::W}, {0, 0, 6}},
        {"back and left is normalised", {KeyCode::S, KeyCode::A}, {-d, 0, -d}},
        {"forward and right is normalised", {KeyCode::UpArrow, KeyCode::D}, {d, 0, d}},
        {"opposite keys cancel", {KeyCode::A, KeyCode::D}, {0, 0, 0}},
        {"nothing held", {}, {0, 0, 0}},
    };
    input::ScriptedInput keys;
    std::vector<KeyCode> held;
    for (const Case& c : cases) {
        Hold(keys, held, c.keys);
        // This frame hands the new keys to the control. The start position is taken after it, so
        // movement left over from the former case does not count.
        e.Step(kFrame);
        EXPECT_NEAR(control->velocity.x, c.velocity.x, 1e-4f) << c.what;
        EXPECT_NEAR(control->velocity.y, 0, 1e-4f) << c.what;
        EXPECT_NEAR(control->velocity.z, c.velocity.z, 1e-4f) << c.what;
        const engine::Vector3 from = body->Position();
        for (int i = 0; i < 10; ++i) e.Step(kFrame);
        const engine::Vector3 moved = body->Position() - from;
        // Ten fixed steps of 0.02 s at speed 6 make 1.2 units.
        EXPECT_NEAR(moved.x, c.velocity.x * 10 * kFrame, 1e-3f) << c.what;
        EXPECT_NEAR(moved.y, 0, 1e-4f) << c.what;
        EXPECT_NEAR(moved.z, c.velocity.z * 10 * kFrame, 1e-3f) << c.what;
    }
}

TEST(ThiefControl, WalksLeftAndRightWhileAOrDIsHeld) {
    engine::Engine e;
    input::InputSystem::Install(e);
    auto* canvas = e.CreateObject("Canvas");
    canvas->AddComponent<ui::Canvas>();
    auto* thief = e.CreateObject("Thief", &canvas->GetTransform());
    auto* body = thief->AddComponent<physics::Rigidbody2D>();
    // A kinematic body without gravity moves just as the control tells it to, so the height
    // compared at the end must not change.
    body->SetBodyType(physics::BodyType2D::Kinematic);
    body->SetGravityScale(0);
    auto* animator = thief->AddComponent<animation::Animator>();
    auto controller = std::make_shared<animation::AnimatorController>();
    // The controller has no states, just the parameter, which is enough for reading back what the
    // control sets.
    controller->parameters.push_back({"Walk", animation::ParameterType::Bool});
    animator->SetController(controller);
    auto* sprite = thief->AddComponent<render::SpriteRenderer>();
    auto* lamp = e.CreateObject("Lamp", &thief->GetTransform());
    e.CreateObject("Bag", &thief->GetTransform());
    auto* control = thief->AddComponent<ThiefControl>();
    control->Speed = 50;  // one unit per fixed step
    e.Step(kFrame);
    const float height = body->Position().y;

    struct Case {
        const char* what;
        std::vector<KeyCode> keys;
        float perStep;  // x moved per fixed step
        bool walk;
        bool flipX;
        float lampAngle;  // about z, degrees
    };
    // The order of the cases matters, because the thief keeps its look between them. After D is
    // released, Walk, the flip and the lamp's angle stay as D left them, and the arrow key changes
    // none of them.
    const Case cases[] = {
        {"idle at first", {}, 0, false, false, 0},
        {"A walks left, flipped", {KeyCode::A}, -1, true, true, 90},
        {"D walks right, not flipped", {KeyCode::D}, 1, true, false, -90},
        {"released: stands, Walk is kept", {}, 0, true, false, -90},
        {"A again", {KeyCode::A}, -1, true, true, 90},
        {"both: the steps cancel, D's look wins", {KeyCode::A, KeyCode::D}, 0, true, false, -90},
        {"arrows do not walk", {KeyCode::LeftArrow}, 0, true, false, -90},
    };
    input::ScriptedInput keys;
    std::vector<KeyCode> held;
    for (const Case& c : cases) {
        Hold(keys, held, c.keys);
        // One frame for the keys to take effect before the start position is taken. The five steps
        // after it move 5 units at one unit per step, or 0 when A and D add -1 and 1.
        e.Step(kFrame);
        const float from = body->Position().x;
        for (int i = 0; i < 5; ++i) e.Step(kFrame);
        EXPECT_NEAR(body->Position().x - from, c.perStep * 5, 1e-3f) << c.what;
        EXPECT_EQ(animator->GetBool("Walk"), c.walk) << c.what;
        EXPECT_EQ(sprite->flipX, c.flipX) << c.what;
        // The engine may report -90 degrees as 270, so the angles are compared by their difference
        // around the circle.
        EXPECT_NEAR(AngleDiff(lamp->GetTransform().EulerAngles().z, c.lampAngle), 0, 1e-2f) << c.what;
    }
    EXPECT_NEAR(body->Position().y, height, 1e-4f);
}

// A 400 by 300 picture with one camera, for tools that follow the pointer. The camera carries the
// main camera's tag and is in place before a test adds its tool.
struct PointerScene {
    engine::Engine e;
    render::Camera* camera = nullptr;
    input::ScriptedInput pointer;
    PointerScene() {
        render::RenderSettings settings;
        settings.width = 400;
        settings.height = 300;
        settings.windowIfAvailable = false;
        render::RenderSystem::Install(e, settings);
        input::InputSystem::Install(e);
        auto* cameraObject = e.CreateObject("Main Camera");
        cameraObject->SetTag("MainCamera");
        camera = cameraObject->AddComponent<render::Camera>();  // at the origin, looking along +z
    }
    // Projects a point of the world to the screen and puts the pointer there, so tests can state
    // their targets in world units. Two frames pass so that the pointer's move has arrived and the
    // tool has acted on it before the caller checks.
    void PointAt(engine::Vector3 world) {
        const engine::Vector3 s = camera->WorldToScreenPoint(world);
        pointer.MoveMouse({s.x, s.y});
        e.Step(kFrame);
        e.Step(kFrame);
    }
};

TEST(MoveLight, FollowsThePointerAtDepthTen) {
    PointerScene s;
    auto* light = s.e.CreateObject("Light")->AddComponent<MoveLight>();
    // The points lie in the plane the light is placed in, 10 in front of the camera, so going to
    // the screen and back must return the same point.
    const engine::Vector3 points[] = {{0, 0, 10}, {2.5f, -1, 10}, {-3, 2, 10}};
    for (const engine::Vector3& p : points) {
        s.PointAt(p);
        const engine::Vector3 at = light->GetTransform().Position();
        EXPECT_NEAR(at.x, p.x, 1e-2f);
        EXPECT_NEAR(at.y, p.y, 1e-2f);
        EXPECT_NEAR(at.z, 10, 1e-3f);
    }
}

TEST(LookAt, TurnsAboutZTowardsThePointerPlusTheOffset) {
    PointerScene s;
    auto* go = s.e.CreateObject("Arrow");
    go->GetTransform().SetPosition({1, 1, 0});
    auto* look = go->AddComponent<LookAt>();
    struct Case {
        engine::Vector2 pointer;  // world x, y at depth 17
        float offset;
        float angle;
    };
    // The angle is that of the line from the arrow at (1, 1) to the pointer, plus the offset. The
    // pointer at (4, 4) is 3 right and 3 up, which is 45 degrees; at (1, 5) it is straight up, and
    // 90 plus 30 gives 120.
    const Case cases[] = {
        {{4, 4}, 0, 45}, {{-2, 1}, 0, 180}, {{1, -3}, 0, -90}, {{1, -3}, 90, 0}, {{4, 4}, -45, 0}, {{1, 5}, 30, 120},
    };
    for (const Case& c : cases) {
        // Set before PointAt, since the frames in which the arrow turns are run there.
        look->RotationOffset = c.offset;
        s.PointAt({c.pointer.x, c.pointer.y, 17});
        const engine::Vector3 euler = go->GetTransform().EulerAngles();
        EXPECT_NEAR(AngleDiff(euler.z, c.angle), 0, 0.05f) << c.pointer.x << "," << c.pointer.y << " +" << c.offset;
        // Turning towards the pointer must not tilt the arrow out of its plane.
        EXPECT_NEAR(AngleDiff(euler.x, 0), 0, 1e-2f);
        EXPECT_NEAR(AngleDiff(euler.y, 0), 0, 1e-2f);
    }
}

// Every map carries the tools on one object that stays only outside production; there the
// movement tool answers the keys.
TEST(DeveloperTools, MapsCarryThemOutsideProduction) {
    struct Case {
        const char* what;
        bool development;
        int prodSource;  // -1 unset, 0 not production, 1 production
        bool active;
    };
    // A development build shows the tools without asking the source. In a release build they show
    // if the source says it is not production; with no source set they are hidden, the same as in
    // production.
    const Case cases[] = {
        {"development build", true, -1, true},
        {"release build, not production", false, 0, true},
        {"release build, production", false, 1, false},
        {"release build, source unset", false, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::EngineConfig cfg;
        cfg.developmentBuild = c.development;
        // Each case gets an engine of its own, as the build kind is part of its configuration and
        // a source set by one case must not reach the next.
        engine::Engine e(cfg);
        input::InputSystem::Install(e);
        // The function holds its own copy of the case, so it does not depend on the loop variable.
        // For -1 no source is set at all.
        if (c.prodSource >= 0) HideInProduction::SetIsInProdSource(e, [c] { return c.prodSource == 1; });
        // Registering makes the map's prefab known under the path that Instantiate is given next.
        ASSERT_TRUE(WorldMapTemplates::RegisterMap(e, "map-spaceship"));
        auto* map = e.Instantiate("Prefabs/Maps/map-spaceship");
        ASSERT_NE(map, nullptr);
        engine::Transform* tools = map->GetTransform().Find(DeveloperTools::kName);
        ASSERT_NE(tools, nullptr);
        EXPECT_TRUE(tools->GetGameObject().GetComponent<HideInProduction>());
        // Checked before any frame has run, so the tools must already be hidden when the map has
        // been instantiated.
        EXPECT_EQ(tools->GetGameObject().ActiveInHierarchy(), c.active);
        // The argument true includes inactive objects. Without it the search would find nothing in
        // the cases where the tools are hidden.
        auto* control = tools->GetGameObject().GetComponentInChildren<Control>(true);
        ASSERT_NE(control, nullptr);
        EXPECT_TRUE(tools->GetGameObject().GetComponentInChildren<ThiefControl>(true));
        EXPECT_TRUE(tools->GetGameObject().GetComponentInChildren<LookAt>(true));
        EXPECT_TRUE(tools->GetGameObject().GetComponentInChildren<MoveLight>(true));
        EXPECT_TRUE(tools->GetGameObject().GetComponentInChildren<EmoteAnimationTest>(true));
        EXPECT_TRUE(tools->GetGameObject().GetComponentInChildren<EmotesTest>(true));
        EXPECT_TRUE(tools->GetGameObject().GetComponentInChildren<TestCosmeticEquip>(true));

        const engine::Vector3 from = control->GetTransform().Position();
        input::ScriptedInput keys;
        keys.KeyDown(KeyCode::D);
        // The first frame takes in the key and the other ten move the tool, giving 6 * 10 * 0.02 =
        // 1.2 units. In the hidden cases the same key must move nothing.
        for (int i = 0; i < 11; ++i) e.Step(kFrame);
        const float moved = control->GetTransform().Position().x - from.x;
        EXPECT_NEAR(moved, c.active ? 6 * 10 * kFrame : 0, 1e-3f);
    }
}

}  // namespace
