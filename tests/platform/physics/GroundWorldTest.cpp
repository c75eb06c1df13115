#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ContactReceiver.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"

namespace {

using engine::Vector3;

struct Recorder : engine::Component, physics::ContactReceiver {
    std::vector<std::string> log;
    void OnTriggerEnter(physics::Collider& other) override { log.push_back("enter " + other.GetGameObject().Name()); }
    void OnTriggerExit(physics::Collider& other) override { log.push_back("exit " + other.GetGameObject().Name()); }
};

engine::GameObject* Wall(const char* name, Vector3 at, Vector3 size) {
    auto* g = engine::GameObject::Create(name);
    g->GetTransform().SetPosition(at);
    g->SetLayer(physics::layer::Obstacles);
    g->AddComponent<physics::BoxCollider>()->size = size;
    return g;
}

physics::Rigidbody* Walker(Vector3 at) {
    auto* g = engine::GameObject::Create("Walker");
    g->SetLayer(physics::layer::Player);
    g->GetTransform().SetPosition(at);
    auto* rb = g->AddComponent<physics::Rigidbody>();
    g->AddComponent<physics::CircleCollider>()->radius = 0.5f;
    return rb;
}

TEST(GroundWorldTest, LayersByName) {
    EXPECT_EQ(physics::LayerMask::NameToLayer("Interactuable"), physics::layer::Interactuable);
    EXPECT_EQ(physics::LayerMask::NameToLayer("Player"), physics::layer::Player);
    EXPECT_EQ(physics::LayerMask::NameToLayer("PlayerBody"), physics::layer::PlayerBody);
    EXPECT_EQ(physics::LayerMask::NameToLayer("PlayerGhost"), physics::layer::PlayerGhost);
    EXPECT_EQ(physics::LayerMask::NameToLayer("nope"), -1);
    EXPECT_EQ(physics::LayerMask::NameToLayer(""), -1);
    EXPECT_EQ(physics::LayerMask::GetMask({"Player", "nope", "Obstacles"}),
              (1u << physics::layer::Player) | (1u << physics::layer::Obstacles));
    EXPECT_EQ(physics::LayerMask::LayerToName(99), "");
}

// A body driven by velocity into a wall at an angle stops at the wall and slides along it; a
// door collider switched on in its path blocks it, switched off lets it pass.
TEST(GroundWorldTest, VelocityBodySlidesAlongWallAndDoorsBlock) {
    engine::Engine e;
    Wall("Wall", {0, 0, 5}, {40, 1, 1});  // spans z 4.5..5.5
    physics::Rigidbody* rb = Walker({0, 0, 0});
    rb->velocity = {2, 0, 4};
    e.StepFrames(180, 1.0f / 60.0f);  // 3 s
    Vector3 p = rb->GetTransform().Position();
    EXPECT_NEAR(p.z, 4.0f, 0.05f);  // radius 0.5 short of the wall's face
    EXPECT_NEAR(p.x, 6.0f, 0.3f);   // slid along x at its own speed

    auto* door = Wall("Door", {10, 0, 2}, {1, 1, 10});
    auto* doorCollider = door->GetComponent<physics::BoxCollider>();
    rb->velocity = {4, 0, 0};
    e.StepFrames(120, 1.0f / 60.0f);
    EXPECT_NEAR(rb->GetTransform().Position().x, 9.0f, 0.05f);
    doorCollider->SetEnabled(false);
    e.StepFrames(60, 1.0f / 60.0f);
    EXPECT_GT(rb->GetTransform().Position().x, 11.0f);
}

// The immediate move used by prediction: straight into a wall stops at it; diagonally it slides.
TEST(GroundWorldTest, MoveAgainstWallsSlides) {
    engine::Engine e;
    Wall("Wall", {0, 0, 2}, {20, 1, 1});  // face at z 1.5
    physics::Rigidbody* rb = Walker({0, 0, 0});
    struct Case {
        Vector3 start, delta, expected;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 3}, {0, 0, 1.0f}},
        {{0, 0, 0}, {1, 0, 3}, {1, 0, 1.0f}},
        {{0, 0, 0}, {-2, 0, 0}, {-2, 0, 0}},
        {{0, 0, 5}, {0, 0, -2}, {0, 0, 3.0f}},
    };
    for (const auto& c : cases) {
        rb->SetPosition(c.start);
        Vector3 p = rb->MoveAgainstWalls(c.delta);
        EXPECT_NEAR(p.x, c.expected.x, 0.02f);
        EXPECT_NEAR(p.z, c.expected.z, 0.02f);
        EXPECT_NEAR(rb->GetTransform().Position().z, c.expected.z, 0.02f);
    }
}

// A doorway in a wall 0.4 thick, open from x -1 to 1, walked by a body of the player's radius at
// a player's step: where the round body only grazes a frame's corner it goes round it at walking
// pace; a flat face, a face met beyond the corner and a corner between two walls stop it.
TEST(GroundWorldTest, ABodyGoesRoundADoorFramesCornerAndStopsWhereTrulyBlocked) {
    engine::Engine e;
    Wall("FrameLeft", {-6, 0, 0}, {10, 1, 0.4f});  // x -11..-1, z -0.2..0.2
    Wall("FrameRight", {6, 0, 0}, {10, 1, 0.4f});  // x 1..11
    Wall("Side", {12, 0, -3}, {2, 1, 6});          // x 11..13, z -6..0: a corner with FrameRight
    auto* g = engine::GameObject::Create("Walker");
    g->SetLayer(physics::layer::Player);
    auto* rb = g->AddComponent<physics::Rigidbody>();
    const float radius = 0.3f;
    g->AddComponent<physics::CapsuleCollider>()->radius = radius;
    const float k = 0.70710678f;
    const float step = 0.13f;  // 6.5 units a second on a fixed step of 0.02 s
    constexpr int kSteps = 30;
    struct Case {
        const char* name;
        Vector3 start, dir;
        bool passes;      // ends beyond the wall (z above 0.5)
        float minTravel;  // at least this share of the walked length is covered; 0: it stops
        Vector3 stopsAt;  // where a blocked body rests (when it does not pass)
    };
    const Case cases[] = {
        {"straight, 0.3 off the middle", {0.3f, 0, -2}, {0, 0, 1}, true, 0.95f, {}},
        {"straight, grazing the right frame", {0.8f, 0, -2}, {0, 0, 1}, true, 0.9f, {}},
        {"straight, nearly onto the right frame's corner", {0.98f, 0, -2}, {0, 0, 1}, true, 0.9f, {}},
        {"straight, grazing the left frame", {-0.9f, 0, -2}, {0, 0, 1}, true, 0.9f, {}},
        // Round the corner either way; the other way it slides along the wall's face, at that speed.
        {"diagonal, onto the right frame's corner", {1 - 1.5f * k, 0, -0.2f - 1.5f * k}, {k, 0, k}, false, 0.65f, {}},
        {"diagonal, onto the left frame's corner", {-1 + 1.5f * k, 0, -0.2f - 1.5f * k}, {-k, 0, k}, true, 0.9f, {}},
        {"diagonal, a little beside the right frame's corner",
         {0.6f - 1.5f * k, 0, -0.2f - 1.5f * k},
         {k, 0, k},
         true,
         0.85f,
         {}},
        {"straight onto the face beyond the corner", {1.1f, 0, -2}, {0, 0, 1}, false, 0, {1.1f, 0, -0.51f}},
        {"straight onto the face", {5, 0, -2}, {0, 0, 1}, false, 0, {5, 0, -0.51f}},
        {"along the wall into the corner with the side wall", {9, 0, -0.51f}, {1, 0, 0}, false, 0, {10.69f, 0, -0.51f}},
        {"diagonally into the corner with the side wall", {9, 0, -2}, {k, 0, k}, false, 0, {10.69f, 0, -0.51f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rb->SetPosition(c.start);
        float travelled = 0;
        Vector3 at = c.start;
        for (int i = 0; i < kSteps; ++i) {
            const Vector3 next = rb->MoveAgainstWalls(c.dir * step);
            e.StepFrames(1, 0.02f);
            EXPECT_LE(Vector3::Distance(next, at), step * 1.05f) << "never faster than walking";
            travelled += Vector3::Distance(next, at);
            at = rb->GetTransform().Position();
        }
        if (c.passes) EXPECT_GT(at.z, 0.5f) << "through the doorway";
        if (c.minTravel > 0) {
            EXPECT_GE(travelled, c.minTravel * kSteps * step) << "keeps walking";
        } else {
            EXPECT_NEAR(at.x, c.stopsAt.x, 0.02f) << "stopped";
            EXPECT_NEAR(at.z, c.stopsAt.z, 0.02f) << "stopped";
        }
    }
}

// A trigger reports enter and exit once each, on both sides; a disabled volume reports nothing;
// layers that are told to ignore each other never meet.
TEST(GroundWorldTest, TriggerEnterAndExitOnce) {
    engine::Engine e;
    auto* zone = engine::GameObject::Create("Zone");
    zone->GetTransform().SetPosition({5, 0, 0});
    zone->SetLayer(physics::layer::Interactuable);
    auto* volume = zone->AddComponent<physics::BoxCollider>();
    volume->size = {2, 1, 2};
    volume->SetIsTrigger(true);
    auto* zoneLog = zone->AddComponent<Recorder>();
    physics::Rigidbody* rb = Walker({0, 0, 0});
    auto* walkerLog = rb->GetGameObject().AddComponent<Recorder>();
    rb->velocity = {5, 0, 0};
    e.StepFrames(120, 1.0f / 60.0f);
    EXPECT_EQ(zoneLog->log, (std::vector<std::string>{"enter Walker", "exit Walker"}));
    EXPECT_EQ(walkerLog->log, (std::vector<std::string>{"enter Zone", "exit Zone"}));

    zoneLog->log.clear();
    volume->SetEnabled(false);
    rb->SetPosition({0, 0, 0});
    e.StepFrames(120, 1.0f / 60.0f);
    EXPECT_TRUE(zoneLog->log.empty());

    volume->SetEnabled(true);
    physics::Physics::IgnoreLayerCollision(physics::layer::Player, physics::layer::Interactuable);
    rb->SetPosition({0, 0, 0});
    e.StepFrames(120, 1.0f / 60.0f);
    EXPECT_TRUE(zoneLog->log.empty());
    EXPECT_TRUE(physics::Physics::GetIgnoreLayerCollision(physics::layer::Interactuable, physics::layer::Player));
}

// A collider under a body, reshaped in the frame its body was moved by code (a player set down
// at its spawn point as its vision range changes), stays where its transform is.
TEST(GroundWorldTest, AColliderReshapedAsItsBodyIsMovedStaysOnTheBody) {
    engine::Engine e;
    physics::Rigidbody* rb = Walker({0, 0, 0});
    auto* range = engine::GameObject::Create("Range", &rb->GetTransform());
    range->SetLayer(physics::layer::Player);
    auto* capsule = range->AddComponent<physics::CapsuleCollider>();
    capsule->radius = 1.0f;
    capsule->SetIsTrigger(true);
    e.StepFrames(3, 1.0f / 60.0f);
    rb->GetTransform().SetPosition({10, 0, 0});
    capsule->radius = 2.0f;
    e.StepFrames(3, 1.0f / 60.0f);
    const auto near = physics::Physics::OverlapCircle({10, 0, 0}, 0.1f, 1u << physics::layer::Player);
    EXPECT_NE(std::find(near.begin(), near.end(), capsule), near.end()) << "the reshaped capsule is on the body";
    EXPECT_TRUE(physics::Physics::OverlapCircle({20, 0, 0}, 0.5f, 1u << physics::layer::Player).empty())
        << "nothing was left at the offset of the move";
}

// A static volume that moves with its transform (a trigger on a remote player) still meets.
TEST(GroundWorldTest, MovedStaticVolumeIsFollowed) {
    engine::Engine e;
    physics::Rigidbody* rb = Walker({0, 0, 0});
    auto* log = rb->GetGameObject().AddComponent<Recorder>();
    auto* other = engine::GameObject::Create("Other");
    other->GetTransform().SetPosition({20, 0, 0});
    auto* c = other->AddComponent<physics::CapsuleCollider>();
    c->radius = 1;
    c->SetIsTrigger(true);
    e.StepFrames(3);
    EXPECT_TRUE(log->log.empty());
    other->GetTransform().SetPosition({1, 0, 0});
    e.StepFrames(3);
    EXPECT_EQ(log->log, (std::vector<std::string>{"enter Other"}));
    engine::Destroy(other);
    e.StepFrames(3);
    EXPECT_EQ(log->log.size(), 1u);  // nothing is reported about a destroyed collider
}

TEST(GroundWorldTest, RaycastOverlapAndPointerRay) {
    engine::Engine e;
    Wall("Near", {0, 0, 5}, {4, 1, 1});
    Wall("Far", {0, 0, 9}, {4, 1, 1});
    auto* zone = engine::GameObject::Create("Console");
    zone->SetLayer(physics::layer::Interactuable);
    zone->GetTransform().SetPosition({3, 0, -3});
    auto* vol = zone->AddComponent<physics::CircleCollider>();
    vol->radius = 1;
    vol->SetIsTrigger(true);
    e.Step(1.0f / 60.0f);
    const uint32_t walls = physics::LayerMask::Bit(physics::layer::Obstacles);

    struct Case {
        Vector3 origin, dir;
        float max;
        uint32_t mask;
        const char* hit;
        float distance;
    };
    const Case cases[] = {
        {{0, 1, 0}, {0, 0, 1}, 20, walls, "Near", 4.5f},
        {{0, 1, 0}, {0, 0, 1}, 4, walls, nullptr, 0},
        {{0, 1, 7}, {0, 0, 1}, 20, walls, "Far", 1.5f},
        {{0, 1, 0}, {0, 0, -1}, 20, walls, nullptr, 0},
        {{0, 1, 0}, {0, 0, 1}, 20, physics::LayerMask::Bit(physics::layer::Fog), nullptr, 0},
        {{0, 1, 0}, {0, 0, 1}, 0, walls, nullptr, 0},
    };
    for (const auto& c : cases) {
        auto hit = physics::Physics::Raycast(c.origin, c.dir, c.max, c.mask);
        if (!c.hit) {
            EXPECT_FALSE(hit.has_value());
            continue;
        }
        ASSERT_TRUE(hit.has_value());
        EXPECT_EQ(hit->collider->GetGameObject().Name(), c.hit);
        EXPECT_NEAR(hit->distance, c.distance, 1e-3f);
        EXPECT_NEAR(hit->point.z, c.origin.z + c.distance, 1e-3f);
        EXPECT_NEAR(hit->normal.z, -1, 1e-3f);
    }
    EXPECT_FALSE(physics::Physics::Raycast({3, 0, -6}, {0, 0, 1}, 10, physics::LayerMask::Bit(8),
                                           physics::QueryTriggers::Ignore));

    auto near = physics::Physics::OverlapCircle({0, 0, 3}, 1.6f, walls);
    ASSERT_EQ(near.size(), 1u);
    EXPECT_EQ(near[0]->GetGameObject().Name(), "Near");
    EXPECT_TRUE(physics::Physics::OverlapCircle({0, 0, 3}, 1.4f, walls).empty());

    // A camera straight above the console: the pointer ray at the console's screen point picks it.
    auto* camObj = engine::GameObject::Create("Camera");
    camObj->GetTransform().SetPosition({0, 20, 0});
    camObj->GetTransform().SetEulerAngles({90, 0, 0});
    auto* cam = camObj->AddComponent<render::Camera>();
    Vector3 screen = cam->WorldToScreenPoint({3, 0, -3});
    auto picked = physics::Physics::RaycastFromScreen(*cam, {screen.x, screen.y}, 100,
                                                      physics::LayerMask::GetMask({"Interactuable"}));
    ASSERT_TRUE(picked.has_value());
    EXPECT_EQ(picked->collider, vol);
    EXPECT_NEAR(picked->distance, 20, 1e-3f);
    EXPECT_FALSE(physics::Physics::RaycastFromScreen(*cam, {screen.x, screen.y}, 10,
                                                     physics::LayerMask::GetMask({"Interactuable"})));
    Vector3 away = cam->WorldToScreenPoint({-3, 0, -3});
    EXPECT_FALSE(physics::Physics::RaycastFromScreen(*cam, {away.x, away.y}, 100,
                                                     physics::LayerMask::GetMask({"Interactuable"})));
}

}  // namespace

// Box2D aborts on a non-finite position; the ground world refuses such values and keeps the
// body where it was, whether they come as a teleport, a moved transform, a move or a velocity.
TEST(GroundWorldTest, NonFiniteAndFarValuesNeverReachTheSolver) {
    engine::Engine e;
    engine::LogCapture log;
    Wall("Wall", {0, 0, 5}, {40, 1, 1});
    physics::Rigidbody* rb = Walker({1, 0, 2});
    e.StepFrames(2, 1.0f / 60.0f);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    for (Vector3 bad : {Vector3{nan, 0, 0}, Vector3{0, 0, inf}, Vector3{-inf, 0, 0}, Vector3{3e30f, 0, 0}}) {
        SCOPED_TRACE(bad.x);
        log.Clear();
        rb->SetPosition(bad);
        e.StepFrames(3, 1.0f / 60.0f);
        EXPECT_EQ(rb->Position(), (Vector3{1, 0, 2})) << "a refused teleport";
        rb->GetTransform().SetPosition(bad);
        e.StepFrames(3, 1.0f / 60.0f);
        EXPECT_EQ(rb->GetTransform().Position(), (Vector3{1, 0, 2})) << "a refused transform goes back";
        EXPECT_EQ(rb->MoveAgainstWalls(bad), (Vector3{1, 0, 2})) << "a refused move";
        rb->velocity = bad;
        e.StepFrames(3, 1.0f / 60.0f);
        EXPECT_EQ(rb->Position(), (Vector3{1, 0, 2})) << "a refused velocity";
        EXPECT_EQ(rb->velocity, (Vector3{0, 0, 0}));
        EXPECT_TRUE(log.Contains("Physics: refused"));
        EXPECT_FALSE(physics::Physics::Raycast(bad, {0, 0, 1}, 10, ~0u).has_value());
    }
    // A body or a wall created at such a place starts at the origin instead (the two then push
    // each other apart there).
    auto* far = engine::GameObject::Create("Far");
    far->GetTransform().SetPosition({nan, 0, nan});
    far->AddComponent<physics::BoxCollider>()->size = {1, 1, 1};
    physics::Rigidbody* lost = Walker({inf, 0, 0});
    e.StepFrames(2, 1.0f / 60.0f);
    EXPECT_LT(lost->Position().Magnitude(), 2.0f);
    rb->velocity = {0, 0, 4};
    e.StepFrames(120, 1.0f / 60.0f);
    EXPECT_LT(rb->Position().z, 4.5f) << "the world still works: the wall stops the body";
}
