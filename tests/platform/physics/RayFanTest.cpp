/*
 * Checks the ray fan against the single raycast on random crowds: each direction is cast both ways
 * with the same origin, reach, mask and trigger rule, and the two answers are compared. The single
 * raycast is the reference, so no expected hit is written down, not even for odd input. The world
 * is stepped once after a crowd is built and not again, so both casts see the same state. A count
 * of hits at the end keeps the test from passing on empty answers alone.
 */
#include "platform/physics/RayFan.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Quaternion.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/Rigidbody.h"

// A fan of rays from one origin finds exactly what one ray cast at a time over the whole world
// finds: the same collider, point and distance, or nothing.
namespace {

using engine::Vector3;

// Leaves out Player and Default, so a ray with this mask has to look past 44 of the crowd's 90
// things.
constexpr uint32_t kSight =
    physics::LayerMask::Bit(physics::layer::Obstacles) | physics::LayerMask::Bit(physics::layer::Fog);

// A crowded floor: turned boxes, circles, open and closed edge lines, triggers, moving bodies,
// on sight layers and on others, some touching the origins below.
void Crowd(engine::Engine& e, unsigned seed) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> at(-14, 14), size(0.1f, 4), turn(0, 360);
    // The remainders of i by 4 and by 5 pick layer and shape independently, so each of the 20
    // pairs turns up within 20 things. Thing77, for one, is a circle on Fog, a trigger, and has a
    // body.
    const int layers[] = {physics::layer::Obstacles, physics::layer::Fog, physics::layer::Player,
                          physics::layer::Default};
    for (int i = 0; i < 90; ++i) {
        auto* g = e.CreateObject("Thing" + std::to_string(i));
        g->SetLayer(layers[i % 4]);
        // Braced lists are evaluated left to right, so x is drawn before z and a seed rebuilds the
        // same crowd. Adding or reordering a draw changes everything placed after it.
        g->GetTransform().SetPosition({at(rng), 0, at(rng)});
        g->GetTransform().SetRotation(engine::Quaternion::Euler(0, turn(rng), 0));
        physics::Collider* c = nullptr;
        switch (i % 5) {
            case 0:
            case 1: {
                auto* box = g->AddComponent<physics::BoxCollider>();
                box->size = {size(rng), 1, size(rng) * 0.3f};
                c = box;
                break;
            }
            case 2: {
                auto* circle = g->AddComponent<physics::CircleCollider>();
                circle->radius = size(rng) * 0.4f;
                c = circle;
                break;
            }
            default: {
                auto* edge = g->AddComponent<physics::EdgeCollider>();
                edge->closed = i % 2 == 0;
                for (int k = 0; k < 4; ++k) edge->points.push_back({at(rng) * 0.2f, 0, at(rng) * 0.2f});
                c = edge;
            }
        }
        if (i % 7 == 0) c->SetIsTrigger(true);
        if (i % 11 == 0) g->AddComponent<physics::Rigidbody>();
    }
    e.Step(1.0f / 60);
}

// Floats are compared exactly, so the fan has to reach the very same bits of arithmetic, not just
// a close result. The ASSERT leaves only this helper; the caller has to look for the failure
// itself.
void ExpectSame(const std::optional<physics::RaycastHit>& fan, const std::optional<physics::RaycastHit>& one,
                const std::string& what) {
    ASSERT_EQ(fan.has_value(), one.has_value()) << what;
    // Both are empty here, so there is nothing to dereference.
    if (!fan) return;
    EXPECT_EQ(fan->collider, one->collider) << what;
    EXPECT_EQ(fan->point.x, one->point.x) << what;
    EXPECT_EQ(fan->point.y, one->point.y) << what;
    EXPECT_EQ(fan->point.z, one->point.z) << what;
    EXPECT_EQ(fan->distance, one->distance) << what;
    EXPECT_EQ(fan->normal.x, one->normal.x) << what;
    EXPECT_EQ(fan->normal.z, one->normal.z) << what;
}

TEST(RayFan, EveryRayFindsWhatASingleRayCastFinds) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        Vector3 origin;
        float reach;
        uint32_t mask;
        physics::QueryTriggers triggers;
    };
    const std::vector<Case> cases = {
        {"sight, no triggers", {0.3f, 0.7f, -0.2f}, 12, kSight, physics::QueryTriggers::Ignore},
        {"every layer and trigger",
         {1.1f, 0, 2.9f},
         12,
         physics::LayerMask::Everything,
         physics::QueryTriggers::Collide},
        {"short reach", {-4, 0, 5}, 0.75f, physics::LayerMask::Everything, physics::QueryTriggers::Collide},
        {"reach past every wall", {6, 0, -6}, 40, kSight, physics::QueryTriggers::Ignore},
        {"reach beyond the solver's", {0, 0, 0}, 1e8f, kSight, physics::QueryTriggers::Ignore},
        {"from the corner of the crowd", {-14, 0, -14}, 12, kSight, physics::QueryTriggers::Collide},
        {"from far outside", {60, 0, 3}, 50, physics::LayerMask::Everything, physics::QueryTriggers::Collide},
        {"no reach", {0, 0, 0}, 0, kSight, physics::QueryTriggers::Ignore},
        {"negative reach", {0, 0, 0}, -3, kSight, physics::QueryTriggers::Ignore},
        {"reach not a number", {0, 0, 0}, nan, kSight, physics::QueryTriggers::Ignore},
        {"origin refused", {2e6f, 0, 0}, 12, kSight, physics::QueryTriggers::Ignore},
        {"origin not a number", {nan, 0, 0}, 12, kSight, physics::QueryTriggers::Ignore},
    };
    std::vector<Vector3> directions;
    // A full turn in quarter degrees: i = 360 gives 90 degrees, which points along +x.
    for (int i = 0; i < 1440; ++i) {
        const float a = static_cast<float>(i) * 0.25f * 3.14159265f / 180;
        directions.push_back({std::sin(a), 0, std::cos(a)});
    }
    // Vertical, zero, unnormalized, tiny and NaN directions: the fan must treat them just as the
    // single cast does.
    directions.insert(directions.end(),
                      {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}, {0, 0, 0}, {3, 5, 4}, {1e-7f, 0, 0}, {nan, 0, 1}});
    int hits = 0;
    for (unsigned seed : {1u, 2u, 3u}) {
        engine::Engine e;
        Crowd(e, seed);
        // Copied for each seed, because the added origins depend on where that crowd's boxes
        // stand.
        std::vector<Case> all = cases;
        // Origins inside and on the edge of colliders too.
        for (auto* c : e.FindObjectsOfType<physics::BoxCollider>(false)) {
            const Vector3 p = c->GetTransform().Position();
            all.push_back({"inside a box", p, 12, physics::LayerMask::Everything, physics::QueryTriggers::Collide});
            all.push_back({"on a box's edge", p + c->GetTransform().Right() * (c->size.x * 0.5f), 12,
                           physics::LayerMask::Everything, physics::QueryTriggers::Collide});
            // Tested after both pushes, so the sixth box ends it: 12 added cases is the first
            // count above 10.
            if (all.size() > cases.size() + 10) break;
        }
        for (const Case& c : all) {
            // Built once per case and reused for all 1447 directions.
            const physics::RayFan fan(c.origin, c.reach, c.mask, c.triggers);
            for (size_t i = 0; i < directions.size(); ++i) {
                const auto one = physics::Physics::Raycast(c.origin, directions[i], c.reach, c.mask, c.triggers);
                hits += one.has_value();
                ExpectSame(fan.Cast(directions[i]), one,
                           std::string(c.what) + " seed " + std::to_string(seed) + " ray " + std::to_string(i));
                // Stops at the first mismatch, which would otherwise be followed by up to 104184
                // rays' worth of messages.
                if (::testing::Test::HasFailure()) return;
            }
        }
    }
    // Two empty answers also agree, so about a tenth of all rays must really hit something.
    EXPECT_GT(hits, 10000) << "the crowd is in the rays' way";
}

}  // namespace
