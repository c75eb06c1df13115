#include "world/FieldOfView3D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "tests/world/BoxRayCaster.h"

namespace {

using boxrays::Box;

// A wall 0.4 thick: the ray stops on its near face.
Box WallAlongX(float z, float x0, float x1) { return {x0, z - 0.2f, x1, z + 0.2f}; }
Box WallAlongZ(float x, float z0, float z1) { return {x - 0.2f, z0, x + 0.2f, z1}; }

// The ray fan: visible length of the rays north (0), east (90), south (180) and west (270) for a
// player standing among walls, with a vision radius of 12.
TEST(FieldOfView3D, RayFanStopsAtWallsWithinTheVisionRadius) {
  struct Case {
    const char* what;
    engine::Vector3 player;
    std::vector<Box> walls;
    float north, east, south, west;
  };
  const std::vector<Case> cases = {
      {"open floor", {0, 0, 0}, {}, 12, 12, 12, 12},
      {"wall 5 north", {0, 0, 0}, {WallAlongX(5, -10, 10)}, 4.8f, 12, 12, 12},
      {"room 10 x 10, centred", {0, 0, 0},
       {WallAlongX(5, -5, 5), WallAlongX(-5, -5, 5), WallAlongZ(5, -5, 5), WallAlongZ(-5, -5, 5)}, 4.8f, 4.8f, 4.8f, 4.8f},
      {"room 10 x 10, by the east wall", {3, 0, 0},
       {WallAlongX(5, -5, 5), WallAlongX(-5, -5, 5), WallAlongZ(5, -5, 5), WallAlongZ(-5, -5, 5)}, 4.8f, 1.8f, 4.8f, 7.8f},
      {"wall beyond the radius", {0, 0, 0}, {WallAlongZ(14, -10, 10)}, 12, 12, 12, 12},
      {"door gap to the north", {0, 0, 0}, {WallAlongX(5, -10, -1), WallAlongX(5, 1, 10)}, 12, 12, 12, 12},
      {"crate 2 west", {0, 0, 0}, {{-3, -0.5f, -2, 0.5f}}, 12, 12, 12, 2},
  };
  engine::Engine e;
  for (const Case& c : cases) {
    auto* fov = e.CreateObject("FieldOfView")->AddComponent<FieldOfView3D>();
    fov->GetTransform().SetPosition(c.player);
    fov->viewAngle = 360;
    fov->meshResolution = 1;
    fov->viewRadius = 12;
    fov->rayCast = boxrays::Caster(c.walls);
    const float expected[] = {c.north, c.east, c.south, c.west};
    for (int i = 0; i < 4; ++i) {
      const auto cast = fov->ViewCast(90.0f * static_cast<float>(i));
      EXPECT_NEAR(cast.dst, expected[i], 1e-3f) << c.what << " at " << 90 * i;
      EXPECT_EQ(cast.hit, expected[i] < 12) << c.what << " at " << 90 * i;
      EXPECT_NEAR(engine::Vector3::Distance(cast.point, c.player), expected[i], 1e-3f) << c.what;
    }
    // The mesh: 361 rays and the edge points, a fan around the player's own origin.
    fov->DrawFieldOfView();
    ASSERT_GE(fov->viewPoints.size(), 361u) << c.what;
    EXPECT_EQ(fov->viewMesh.vertices.size(), fov->viewPoints.size() + 1);
    EXPECT_EQ(fov->viewMesh.triangles.size(), 3 * (fov->viewPoints.size() - 1));
    EXPECT_FLOAT_EQ(engine::Vector3::Distance(fov->viewMesh.vertices[0], engine::Vector3::Zero()), 0);
    for (const auto& p : fov->viewPoints) EXPECT_LE(engine::Vector3::Distance(p, c.player), 12 + 1e-3f) << c.what;
    engine::Destroy(&fov->GetGameObject());
    e.Step(0.02f);
  }
}

TEST(FieldOfView3D, FanLayoutEdgesAndStepCount) {
  engine::Engine e;
  auto* fov = e.CreateObject("FieldOfView")->AddComponent<FieldOfView3D>();
  // Angle 0 is +z, 90 is +x (clockwise from above); a local angle adds the yaw.
  EXPECT_NEAR(fov->DirFromAngle(0, true).z, 1, 1e-6f);
  EXPECT_NEAR(fov->DirFromAngle(90, true).x, 1, 1e-6f);
  fov->GetTransform().SetEulerAngles({0, 90, 0});
  EXPECT_NEAR(fov->DirFromAngle(0, false).x, 1, 1e-5f);
  fov->GetTransform().SetEulerAngles({0, 0, 0});

  // Step counts round halves to the even neighbour; 0 steps give one ray and no triangles.
  struct Steps {
    float angle, resolution;
    int32_t count;
  };
  for (const Steps s : {Steps{90, 0.5f, 45}, Steps{5, 0.5f, 2}, Steps{7, 0.5f, 4}, Steps{0, 1, 0}, Steps{10, 0, 0}}) {
    fov->viewAngle = s.angle;
    fov->meshResolution = s.resolution;
    EXPECT_EQ(fov->StepCount(), s.count) << s.angle << " x " << s.resolution;
  }
  fov->viewAngle = 0;
  fov->DrawFieldOfView();
  EXPECT_EQ(fov->viewPoints.size(), 1u);
  EXPECT_TRUE(fov->viewMesh.triangles.empty());

  // A wall corner in the fan: the edge search adds points on both sides of it.
  fov->viewAngle = 90;
  fov->meshResolution = 0.1f;  // 9 steps of 10 degrees, centred on north
  fov->edgeResolveIterations = 6;
  fov->edgeDstThreshold = 1.0f;  // the hit lengths along the wall differ by less
  fov->rayCast = boxrays::Caster({WallAlongX(4, -20, 0)});  // covers the north-west half
  fov->DrawFieldOfView();
  ASSERT_EQ(fov->viewPoints.size(), 10u + 2u) << "10 rays and the two edge points";
  // After 6 halvings of the 10 degree gap the near point lies on the wall at its end (the ray
  // straight north grazes it) and the far one just past it, at the full radius.
  const auto nearCorner = fov->viewPoints[5], farSide = fov->viewPoints[6];
  EXPECT_NEAR(nearCorner.z, 3.8f, 1e-3f);
  EXPECT_NEAR(nearCorner.x, 0.0f, 1e-3f);
  EXPECT_NEAR(engine::Vector3::Distance(farSide, engine::Vector3::Zero()), 12, 1e-3f);
  EXPECT_GT(farSide.x, 0.0f);
  EXPECT_LT(farSide.x, 12 * std::sin(10.0f / 64 * 3.14159265f / 180) + 1e-3f);
  // With a 360 degree view the first and the last rays coincide.
  fov->viewAngle = 360;
  fov->meshResolution = 1;
  fov->rayCast = nullptr;
  fov->DrawFieldOfView();
  EXPECT_NEAR(engine::Vector3::Distance(fov->viewPoints.front(), fov->viewPoints.back()), 0, 1e-3f);
}

}  // namespace
