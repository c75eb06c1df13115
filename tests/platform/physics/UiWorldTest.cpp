#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/ui/Canvas.h"

namespace {

struct Hits : engine::Component, physics::ContactReceiver2D {
    std::vector<std::string> log;
    engine::Vector2 lastNormal;
    void OnCollisionEnter2D(const physics::Collision2D& c) override {
        log.push_back("begin " + c.otherName);
        lastNormal = c.normal;
    }
    void OnCollisionExit2D(const physics::Collision2D& c) override { log.push_back("end " + c.otherName); }
};

engine::GameObject* Canvas(const char* name) {
    auto* g = engine::GameObject::Create(name);
    g->AddComponent<ui::Canvas>();
    return g;
}

// A ball on a canvas falls under its gravity scale onto a floor image, reports the touch with
// the floor's name and an upward normal, and reports the end when pushed away by an impulse.
TEST(UiWorldTest, GravityCollisionAndImpulse) {
    engine::Engine e;
    auto* canvas = Canvas("Canvas");
    auto* floor = engine::GameObject::Create("Floor", &canvas->GetTransform());
    floor->GetTransform().SetPosition({0, 0, 0});
    floor->AddComponent<physics::BoxCollider2D>()->size = {800, 40};
    auto* ball = engine::GameObject::Create("Ball", &canvas->GetTransform());
    ball->GetTransform().SetPosition({0, 300, 0});
    auto* rb = ball->AddComponent<physics::Rigidbody2D>();
    rb->SetGravityScale(100);  // 981 units/s^2
    ball->AddComponent<physics::CircleCollider2D>()->radius = 20;
    auto* hits = ball->AddComponent<Hits>();
    for (int i = 0; i < 600 && hits->log.empty(); ++i) e.Step(1.0f / 60.0f);
    ASSERT_EQ(hits->log, std::vector<std::string>{"begin Floor"});
    EXPECT_NEAR(hits->lastNormal.x, 0, 1e-3f);
    EXPECT_NEAR(hits->lastNormal.y, 1, 1e-3f);
    e.StepFrames(30);
    EXPECT_NEAR(ball->GetTransform().Position().y, 40, 2.0f);  // resting on the floor's top at 20

    rb->SetGravityScale(0);
    rb->AddForce({0, 400}, physics::ForceMode2D::Impulse);
    for (int i = 0; i < 600 && hits->log.size() < 2; ++i) e.Step(1.0f / 60.0f);
    EXPECT_EQ(hits->log, (std::vector<std::string>{"begin Floor", "end Floor"}));
    EXPECT_GT(rb->Velocity().y, 0);

    // Damping slows a body down; an unsimulated body stays put.
    rb->SetVelocity({300, 0});
    rb->SetLinearDamping(5);
    e.StepFrames(60);
    EXPECT_LT(std::abs(rb->Velocity().x), 10);
    rb->SetSimulated(false);
    auto before = ball->GetTransform().Position();
    rb->SetVelocity({300, 0});
    e.StepFrames(30);
    EXPECT_EQ(ball->GetTransform().Position().x, before.x);
}

// Bodies of two canvases never meet.
TEST(UiWorldTest, CanvasesHaveSeparateWorlds) {
    engine::Engine e;
    auto* a = Canvas("A");
    auto* b = Canvas("B");
    auto* wall = engine::GameObject::Create("Wall", &b->GetTransform());
    wall->AddComponent<physics::BoxCollider2D>()->size = {1000, 40};
    auto* ball = engine::GameObject::Create("Ball", &a->GetTransform());
    ball->GetTransform().SetPosition({0, 200, 0});
    auto* rb = ball->AddComponent<physics::Rigidbody2D>();
    rb->gravityScale = 0;
    ball->AddComponent<physics::CircleCollider2D>()->radius = 20;
    auto* hits = ball->AddComponent<Hits>();
    e.Step(1.0f / 60.0f);
    rb->SetVelocity({0, -400});
    e.StepFrames(60);
    EXPECT_TRUE(hits->log.empty());
    EXPECT_LT(ball->GetTransform().Position().y, -100);
}

}  // namespace

// A body left at rest long enough to sleep, then moved by its transform onto a wall, still
// reports the touch.
TEST(UiWorldTest, ARestingBodyMovedByItsTransformMeetsWhatItTouches) {
    engine::Engine e;
    auto* canvas = Canvas("Canvas");
    auto* wall = engine::GameObject::Create("Wall", &canvas->GetTransform());
    wall->GetTransform().SetPosition({400, 0, 0});
    wall->AddComponent<physics::BoxCollider2D>()->size = {40, 400};
    auto* box = engine::GameObject::Create("Box", &canvas->GetTransform());
    box->GetTransform().SetPosition({0, 0, 0});
    box->AddComponent<physics::Rigidbody2D>()->SetGravityScale(0);
    box->AddComponent<physics::BoxCollider2D>()->size = {40, 40};
    auto* hits = box->AddComponent<Hits>();
    e.StepFrames(240);  // long past the solver's time to sleep
    for (int i = 1; i <= 40 && hits->log.empty(); ++i) {
        box->GetTransform().SetPosition({10.0f * static_cast<float>(i), 0, 0});
        e.Step(1.0f / 60.0f);
    }
    EXPECT_EQ(hits->log, std::vector<std::string>{"begin Wall"});
}

// Rays and circles of a 2D world: the nearest wanted collider is hit, other layers, triggers
// (when told) and other roots are looked through, a moved body is met where it now stands.
TEST(UiWorldTest, RaysAndCirclesFindWhatTheyShould) {
    engine::Engine e;
    auto* stage = engine::GameObject::Create("Stage");
    auto box = [&](const char* name, engine::Vector3 at, engine::Vector2 size, int layer, bool trigger) {
        auto* g = engine::GameObject::Create(name, &stage->GetTransform());
        g->GetTransform().SetPosition(at);
        g->SetLayer(layer);
        auto* c = g->AddComponent<physics::BoxCollider2D>();
        c->size = size;
        c->isTrigger = trigger;
        return g;
    };
    box("Near", {300, 0, 0}, {100, 400}, 8, false);             // faces x = 250
    box("Far", {600, 0, 0}, {100, 400}, 8, false);              // faces x = 550
    box("Other", {150, 0, 0}, {20, 400}, 9, false);             // another layer
    box("Sensor", {200, 0, 0}, {20, 400}, 8, true);             // a trigger
    auto* elsewhere = engine::GameObject::Create("Elsewhere");  // a world of its own
    elsewhere->AddComponent<physics::BoxCollider2D>()->size = {1000, 1000};

    const uint32_t walls = 1u << 8;
    struct Case {
        engine::Vector3 origin, direction;
        float maxDistance;
        uint32_t mask;
        physics::QueryTriggers triggers;
        const char* hit;  // nullptr: nothing
        float distance;
    };
    const Case cases[] = {
        {{0, 0, 5}, {1, 0, 0}, 1000, walls, physics::QueryTriggers::Ignore, "Near", 250},
        {{0, 0, 5}, {1, 0, 0}, 1000, walls, physics::QueryTriggers::Collide, "Sensor", 190},
        {{0, 0, 5}, {1, 0, 0}, 1000, 1u << 9, physics::QueryTriggers::Ignore, "Other", 140},
        {{0, 0, 5}, {3, 0, 0}, 200, walls, physics::QueryTriggers::Ignore, nullptr, 0},  // too short
        {{400, 0, 5}, {1, 0, 0}, 1000, walls, physics::QueryTriggers::Ignore, "Far", 150},
        {{0, 0, 5}, {-1, 0, 0}, 1000, walls, physics::QueryTriggers::Ignore, nullptr, 0},  // behind
        {{0, 0, 5}, {0, 0, 1}, 1000, walls, physics::QueryTriggers::Ignore, nullptr, 0},   // no planar direction
    };
    for (const Case& c : cases) {
        auto hit = physics::Physics2D::Raycast(*stage, c.origin, c.direction, c.maxDistance, c.mask, c.triggers);
        SCOPED_TRACE(c.hit ? c.hit : "none");
        ASSERT_EQ(hit.has_value(), c.hit != nullptr);
        if (!hit) continue;
        EXPECT_EQ(hit->collider->GetGameObject().Name(), c.hit);
        EXPECT_NEAR(hit->distance, c.distance, 0.5f);
        EXPECT_NEAR(hit->point.x, c.origin.x + c.distance, 0.5f);
        EXPECT_FLOAT_EQ(hit->point.z, 5);
    }

    auto names = [](const std::vector<physics::Collider2D*>& cs) {
        std::vector<std::string> out;
        for (auto* c : cs) out.push_back(c->GetGameObject().Name());
        std::sort(out.begin(), out.end());
        return out;
    };
    EXPECT_EQ(names(physics::Physics2D::OverlapCircle(*stage, {200, 0, 0}, 60, walls, physics::QueryTriggers::Ignore)),
              std::vector<std::string>{"Near"});
    EXPECT_EQ(names(physics::Physics2D::OverlapCircle(*stage, {200, 0, 0}, 60, walls)),
              (std::vector<std::string>{"Near", "Sensor"}));
    EXPECT_TRUE(physics::Physics2D::OverlapCircle(*stage, {0, 0, 0}, 40, walls).empty());

    // A kinematic body moved by its transform is met at its new place without a step.
    auto* mover = box("Mover", {0, 500, 0}, {40, 40}, 8, false);
    mover->AddComponent<physics::Rigidbody2D>()->SetBodyType(physics::BodyType2D::Kinematic);
    e.Step(1.0f / 60.0f);
    mover->GetTransform().SetPosition({100, 0, 0});
    auto hit = physics::Physics2D::Raycast(*stage, {0, 0, 0}, {1, 0, 0}, 1000, walls, physics::QueryTriggers::Ignore);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->GetGameObject().Name(), "Mover");
    EXPECT_NEAR(hit->distance, 80, 0.5f);
}
