#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/physics/Collider2D.h"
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
