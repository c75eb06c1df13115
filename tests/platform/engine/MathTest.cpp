#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/Quaternion.h"

namespace {

void ExpectNear(engine::Vector3 a, engine::Vector3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Quaternion, EulerRoundTripAndRotation) {
  for (engine::Vector3 e : {engine::Vector3(0, 90, 0), engine::Vector3(30, 45, 60), engine::Vector3(10, 200, 350),
                            engine::Vector3(0, 0, 0)}) {
    SCOPED_TRACE(testing::Message() << e.x << "," << e.y << "," << e.z);
    engine::Quaternion q = engine::Quaternion::Euler(e);
    ExpectNear(q.EulerAngles(), e, 1e-2f);
  }
  ExpectNear(engine::Quaternion::Euler(0, 90, 0) * engine::Vector3::Forward(), engine::Vector3::Right());
  ExpectNear(engine::Quaternion::AngleAxis(90, engine::Vector3::Forward()) * engine::Vector3::Right(), engine::Vector3::Up());
  ExpectNear(engine::Quaternion::LookRotation({1, 0, 0}) * engine::Vector3::Forward(), {1, 0, 0});
  EXPECT_NEAR(engine::Quaternion::Angle(engine::Quaternion::Identity(), engine::Quaternion::Euler(0, 90, 0)), 90.0f, 1e-3f);
  auto half = engine::Quaternion::Slerp(engine::Quaternion::Identity(), engine::Quaternion::Euler(0, 90, 0), 0.5f);
  ExpectNear(half.EulerAngles(), {0, 45, 0}, 1e-2f);
}

TEST(Transform, WorldAndLocalSpace) {
  engine::Engine e;
  auto* parent = e.CreateObject("p");
  parent->GetTransform().SetLocalPosition({1, 0, 0});
  parent->GetTransform().SetLocalRotation(engine::Quaternion::Euler(0, 90, 0));
  parent->GetTransform().SetLocalScale({2, 2, 2});
  auto* child = e.CreateObject("c", &parent->GetTransform());
  child->GetTransform().SetLocalPosition({0, 0, 1});
  ExpectNear(child->GetTransform().Position(), {3, 0, 0});
  ExpectNear(parent->GetTransform().InverseTransformPoint({3, 0, 0}), {0, 0, 1});
  child->GetTransform().SetPosition({1, 4, 0});
  ExpectNear(child->GetTransform().Position(), {1, 4, 0});
  ExpectNear(child->GetTransform().LossyScale(), {2, 2, 2});
  ExpectNear(child->GetTransform().Forward(), {1, 0, 0});
}

}  // namespace
