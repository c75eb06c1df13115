/*
 * Draws one vision fan twice from the same spot, through separate physics ray casts and through a
 * shared physics fan, and demands identical points. A room of colliders on several layers is built
 * first; the fan object is then moved to three places, and its points are kept from the first
 * drawing and compared with the second. Both casters use the same layer mask and trigger setting,
 * so a mismatch can only come from how the rays are cast.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/RayFan.h"
#include "world/FieldOfView3D.h"

namespace {

using engine::Vector3;

// The player's layer is not in the mask, so the circle standing in the room must not shorten a ray
// in either way of casting.
constexpr uint32_t kSight =
    physics::LayerMask::Bit(physics::layer::Obstacles) | physics::LayerMask::Bit(physics::layer::Fog);

// Walls, pillars and a fog bank round the floor, with a trigger and a player in the way.
void Room(engine::Engine& e) {
    struct Wall {
        Vector3 at, size;
        int layer;
        bool trigger;
    };
    // The fourth box is a trigger on a layer the mask accepts: the mask alone would let it stop
    // rays, and the trigger setting of the queries has to keep it out.
    const Wall walls[] = {{{0, 0, 6}, {14, 1, 0.4f}, physics::layer::Obstacles, false},
                          {{-6, 0, 0}, {0.4f, 1, 9}, physics::layer::Obstacles, false},
                          {{4, 0, -3}, {2, 1, 2}, physics::layer::Fog, false},
                          {{2, 0, 2}, {1, 1, 1}, physics::layer::Obstacles, true},
                          {{-2, 0, -4}, {3, 1, 0.3f}, physics::layer::Obstacles, false}};
    for (const Wall& w : walls) {
        auto* g = e.CreateObject("Wall");
        g->SetLayer(w.layer);
        g->GetTransform().SetPosition(w.at);
        auto* box = g->AddComponent<physics::BoxCollider>();
        box->size = w.size;
        box->SetIsTrigger(w.trigger);
    }
    for (const Vector3 at : {Vector3{-3, 0, 3}, Vector3{7, 0, 1}}) {
        auto* g = e.CreateObject("Pillar");
        g->SetLayer(physics::layer::Obstacles);
        g->GetTransform().SetPosition(at);
        g->AddComponent<physics::CircleCollider>()->radius = 0.6f;
    }
    auto* player = e.CreateObject("Player");
    player->SetLayer(physics::layer::PlayerBody);
    player->GetTransform().SetPosition({1, 0, -1});
    player->AddComponent<physics::CircleCollider>()->radius = 0.5f;
    e.Step(1.0f / 60);
}

// The field of view sweeps through the fan: its points are those of one ray cast at a time,
// edge refinements included.
TEST(FieldOfViewSweep, ThroughTheFanEqualsOneCastAtATime) {
    engine::Engine e;
    Room(e);
    auto* fov = e.CreateObject("FieldOfView")->AddComponent<FieldOfView3D>();
    fov->viewRadius = 12;
    fov->rayCast = [](Vector3 origin, Vector3 direction, float reach) {
        std::optional<FieldOfView3D::RayHit> hit;
        if (auto h = physics::Physics::Raycast(origin, direction, reach, kSight, physics::QueryTriggers::Ignore))
            hit = FieldOfView3D::RayHit{h->point, h->distance};
        return hit;
    };
    int sweeps = 0;
    // Called with an origin and a reach, it returns the caster for the directions of that sweep.
    // The returned lambda holds the RayFan by shared pointer, so the fan lives as long as the
    // caster and its copies do.
    const auto fanned = [&sweeps](Vector3 origin, float reach) -> FieldOfView3D::SweepCaster {
        ++sweeps;
        auto fan = std::make_shared<physics::RayFan>(origin, reach, kSight, physics::QueryTriggers::Ignore);
        return [fan](Vector3 direction) {
            std::optional<FieldOfView3D::RayHit> hit;
            if (auto h = fan->Cast(direction)) hit = FieldOfView3D::RayHit{h->point, h->distance};
            return hit;
        };
    };
    for (const Vector3 at : {Vector3{0.5f, 0, 0.25f}, Vector3{-7, 0, 3}, Vector3{9, 0, -11}}) {
        fov->GetTransform().SetPosition(at);
        // With no sweepCast set the drawing falls back to rayCast, which gives the reference
        // points for this position.
        fov->sweepCast = nullptr;
        fov->DrawFieldOfView();
        const std::vector<Vector3> single = fov->viewPoints;
        fov->sweepCast = fanned;
        fov->DrawFieldOfView();
        ASSERT_EQ(fov->viewPoints.size(), single.size());
        // A full circle at one ray per degree has 361 rays. More points than that mean the edge
        // search ran, so the loop below compares its casts too.
        EXPECT_GT(single.size(), 361u) << "edges were refined";
        for (size_t i = 0; i < single.size(); ++i) {
            // Compared exactly, not within a tolerance: the fan has to give the very same floats
            // as the single casts.
            EXPECT_EQ(fov->viewPoints[i].x, single[i].x) << i;
            EXPECT_EQ(fov->viewPoints[i].z, single[i].z) << i;
        }
    }
    // The three drawings with sweepCast unset add nothing to the count. Edge refinements must
    // reuse the caster of their sweep, or the number would be higher.
    EXPECT_EQ(sweeps, 3) << "one fan per sweep";
}

}  // namespace
