#include "world/FieldOfView3D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "tests/world/BoxRayCaster.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "world/FieldOfView2D.h"
#include "world/LightFOV.h"
#include <initializer_list>
#include <memory>
#include <type_traits>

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
        {"room 10 x 10, centred",
         {0, 0, 0},
         {WallAlongX(5, -5, 5), WallAlongX(-5, -5, 5), WallAlongZ(5, -5, 5), WallAlongZ(-5, -5, 5)},
         4.8f,
         4.8f,
         4.8f,
         4.8f},
        {"room 10 x 10, by the east wall",
         {3, 0, 0},
         {WallAlongX(5, -5, 5), WallAlongX(-5, -5, 5), WallAlongZ(5, -5, 5), WallAlongZ(-5, -5, 5)},
         4.8f,
         1.8f,
         4.8f,
         7.8f},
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
    fov->edgeDstThreshold = 1.0f;                             // the hit lengths along the wall differ by less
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

// A fan drawn again after a turn, a move or new parameters is the fan a fresh one draws there.
TEST(FieldOfView3D, ARedrawnFanFollowsEveryChange) {
    struct Case {
        const char* what;
        std::function<void(FieldOfView3D&)> change;
    };
    const Case cases[] = {
        {"turned",
         [](FieldOfView3D& f) {
             f.GetTransform().SetEulerAngles({0, 37, 0});
         }},
        {"moved",
         [](FieldOfView3D& f) {
             f.GetTransform().SetPosition({1.5f, 0, -2});
         }},
        {"narrower", [](FieldOfView3D& f) { f.viewAngle = 120; }},
        {"finer", [](FieldOfView3D& f) { f.meshResolution = 2; }},
        {"shorter", [](FieldOfView3D& f) { f.viewRadius = 5; }},
        {"other walls", [](FieldOfView3D& f) { f.rayCast = boxrays::Caster({WallAlongZ(3, -4, 4)}); }},
    };
    const auto setUp = [](FieldOfView3D& f) {
        f.viewAngle = 360;
        f.meshResolution = 1;
        f.viewRadius = 12;
        f.rayCast = boxrays::Caster({WallAlongX(4, -20, 0), {-3, -0.5f, -2, 0.5f}});
    };
    engine::Engine e;
    for (const Case& c : cases) {
        auto* fov = e.CreateObject("FieldOfView")->AddComponent<FieldOfView3D>();
        setUp(*fov);
        fov->DrawFieldOfView();
        const std::vector<engine::Vector3> before = fov->viewPoints;
        c.change(*fov);
        fov->DrawFieldOfView();
        auto* fresh = e.CreateObject("Fresh")->AddComponent<FieldOfView3D>();
        setUp(*fresh);
        c.change(*fresh);
        fresh->GetTransform().SetPosition(fov->GetTransform().Position());
        fresh->GetTransform().SetRotation(fov->GetTransform().Rotation());
        fresh->DrawFieldOfView();
        EXPECT_NE(fov->viewPoints, before) << c.what << ": the change shows";
        EXPECT_EQ(fov->viewPoints, fresh->viewPoints) << c.what;
        EXPECT_EQ(fov->viewMesh.vertices, fresh->viewMesh.vertices) << c.what;
        EXPECT_EQ(fov->viewMesh.triangles, fresh->viewMesh.triangles) << c.what;
        engine::Destroy(&fov->GetGameObject());
        engine::Destroy(&fresh->GetGameObject());
        e.Step(0.02f);
    }
}

// The three fans differ in plane and turning: the 3D one turns with the yaw on the ground, the 2D
// one with the roll in XY, the light against the roll.
TEST(FieldOfViewVariants, DirectionsAndSweepStartByPlane) {
    engine::Engine e;
    auto* go = e.CreateObject("Fans");
    go->GetTransform().SetEulerAngles({0, 30, 90});
    auto* fan3 = go->AddComponent<FieldOfView3D>();
    auto* fan2 = go->AddComponent<FieldOfView2D>();
    auto* light = go->AddComponent<LightFOV>();
    for (FieldOfViewFan* f : std::initializer_list<FieldOfViewFan*>{fan3, fan2, light}) f->viewAngle = 60;
    struct Case {
        const char* what;
        FieldOfViewFan* fan;
        float angle;
        bool global;
        engine::Vector3 dir;
    };
    const float h = std::sqrt(0.5f);
    const Case cases[] = {
        {"3D global 0 is +z", fan3, 0, true, {0, 0, 1}},
        {"3D global 90 is +x", fan3, 90, true, {1, 0, 0}},
        {"3D local adds the yaw", fan3, 15, false, {h, 0, h}},
        {"2D global 0 is +y", fan2, 0, true, {0, 1, 0}},
        {"2D global 90 is +x", fan2, 90, true, {1, 0, 0}},
        {"2D local adds the roll", fan2, -45, false, {h, h, 0}},
        {"light local takes off the roll", light, 135, false, {h, h, 0}},
    };
    for (const Case& c : cases) {
        const engine::Vector3 d = c.fan->DirFromAngle(c.angle, c.global);
        EXPECT_NEAR(engine::Vector3::Distance(d, c.dir), 0, 1e-4f) << c.what;
    }
    // Sweep starts: the 3D and 2D fans from yaw - 30, the light from -roll - 30.
    fan3->viewRadius = fan2->viewRadius = light->viewRadius = 5;
    fan3->DrawFieldOfView();
    fan2->DrawFieldOfView();
    light->DrawFieldOfView();
    const engine::Vector3 at = go->GetTransform().Position();
    EXPECT_NEAR(engine::Vector3::Distance(fan3->viewPoints.front(), at + fan3->DirFromAngle(0, true) * 5), 0, 1e-3f);
    EXPECT_NEAR(engine::Vector3::Distance(fan2->viewPoints.front(), at + fan2->DirFromAngle(0, true) * 5), 0, 1e-3f);
    EXPECT_NEAR(engine::Vector3::Distance(light->viewPoints.front(), at + light->DirFromAngle(-120, true) * 5), 0,
                1e-3f);
}

// Materials: the 3D fan writes its own copy, the 2D one the shared material, the light a new copy
// it sets as shared, with "_Intense" and "_LightPosition"; ON off clears the colour.
TEST(FieldOfViewVariants, ShaderValuesPerVariant) {
    engine::Engine e;
    auto shared = std::make_shared<render::Material>("FieldOfView", "Shared");
    struct Made {
        FieldOfViewFan* fan;
        render::MeshRenderer* renderer;
    };
    auto make = [&](auto* tag) {
        using T = std::remove_pointer_t<decltype(tag)>;
        auto* go = e.CreateObject("Fan");
        go->GetTransform().SetPosition({1, 2, 3});
        go->AddComponent<render::MeshFilter>();
        auto* r = go->AddComponent<render::MeshRenderer>();
        r->SetSharedMaterial(shared);
        auto* f = go->AddComponent<T>();
        f->FadeOffColor = {0.5f, 0.5f, 1, 0.3f};
        f->FadeOffRadius = 7;
        return Made{f, r};
    };
    const Made three = make(static_cast<FieldOfView3D*>(nullptr));
    const Made two = make(static_cast<FieldOfView2D*>(nullptr));
    const Made lamp = make(static_cast<LightFOV*>(nullptr));
    static_cast<LightFOV*>(lamp.fan)->Intensity = 0.6f;
    e.Step(0.02f);
    EXPECT_NE(three.renderer->SharedMaterial(), shared) << "3D: its own copy";
    EXPECT_EQ(two.renderer->SharedMaterial(), shared) << "2D: the shared one";
    EXPECT_NE(lamp.renderer->SharedMaterial(), shared) << "light: a new shared copy";
    for (const Made& m : {three, two}) {
        const auto& mat = *m.renderer->SharedMaterial();
        EXPECT_EQ(mat.GetColor("_Color"), m.fan->FadeOffColor);
        EXPECT_FLOAT_EQ(mat.GetFloat("_Radius"), 7);
        EXPECT_EQ(mat.GetVector("_PlayerPosition"), (render::Vector4{1, 2, 3, 0}));
    }
    EXPECT_FLOAT_EQ(lamp.renderer->SharedMaterial()->GetFloat("_Intense"), 0.6f);
    EXPECT_EQ(lamp.renderer->SharedMaterial()->GetVector("_LightPosition"), (render::Vector4{1, 2, 3, 0}));
    three.fan->ON = false;
    e.Step(0.02f);
    EXPECT_EQ(three.renderer->SharedMaterial()->GetColor("_Color"), (engine::Color{0, 0, 0, 0}));
    auto* filter = three.fan->GetGameObject().GetComponent<render::MeshFilter>();
    ASSERT_TRUE(filter->mesh);
    EXPECT_EQ(filter->mesh.get(), &three.fan->viewMesh) << "the filter holds the rebuilt mesh";
    EXPECT_EQ(filter->mesh->name, "View Mesh");
    EXPECT_FALSE(filter->mesh->triangles.empty());
}

// The target search every 0.1 s while "eventos" is set: seen when in the fan and not behind a
// wall; tagged targets fire the callbacks.
TEST(FieldOfViewVariants, TargetSearchSeesTaggedTargetsInTheFan) {
    engine::Engine e;
    auto* fov = e.CreateObject("FieldOfView")->AddComponent<FieldOfView3D>();
    fov->viewAngle = 90;  // 45 either side of +z
    fov->viewRadius = 10;
    fov->TAGS = {"Player"};
    fov->rayCast = boxrays::Caster({WallAlongX(3, 2, 6)});  // hides the target north-east
    struct Target {
        const char* name;
        engine::Vector3 at;
        const char* tag;
        bool visible;
    };
    const Target targets[] = {
        {"ahead", {0, 0, 5}, "Player", true},
        {"ahead, untagged", {-1, 0, 4}, "Untagged", true},
        {"behind", {0, 0, -5}, "Player", false},
        {"behind a wall", {4, 0, 5}, "Player", false},
    };
    std::vector<engine::Transform*> near;
    for (const Target& t : targets) {
        auto* go = e.CreateObject(t.name);
        go->SetTag(t.tag);
        go->GetTransform().SetPosition(t.at);
        near.push_back(&go->GetTransform());
    }
    std::vector<engine::Transform*> query = near;
    fov->targetQuery = [&](engine::Vector3, float) { return query; };
    int seen = 0, unseen = 0;
    fov->OnView.push_back([&] { ++seen; });
    fov->OnNotView.push_back([&] { ++unseen; });
    e.Step(0.02f);
    for (int i = 0; i < 10; ++i) e.Step(0.02f);
    EXPECT_EQ(seen + unseen, 0) << "the search waits for eventos";
    fov->eventos = true;
    for (int i = 0; i < 6; ++i) e.Step(0.02f);  // past one 0.1 s search
    ASSERT_EQ(fov->visibleTargets.size(), 2u);
    EXPECT_EQ(fov->visibleTargets[0].Get(), near[0]);
    EXPECT_EQ(fov->visibleTargets[1].Get(), near[1]);
    EXPECT_GE(seen, 1);
    EXPECT_EQ(unseen, 2 * seen) << "behind and walled off, per search";
    query.clear();
    const int before = unseen;
    for (int i = 0; i < 6; ++i) e.Step(0.02f);
    EXPECT_TRUE(fov->visibleTargets.empty());
    EXPECT_GT(unseen, before) << "nothing near is a no-view too";
}

}  // namespace
