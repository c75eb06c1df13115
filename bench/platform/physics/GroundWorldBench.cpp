/*
 * Times fixed 0.02-second physics steps and fans of 393 rays over a generated map, first together
 * and then apart. Each benchmark builds its own Map, so bodies moved in one never affect another.
 * The combined run steps first and then casts from the local body's new position, while the fan
 * alone casts from one unchanging point. Hits are summed and given to DoNotOptimize, so the casts
 * cannot be dropped as unused work.
 */
#include <benchmark/benchmark.h>

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"

namespace {

using engine::Vector3;

// A map of 8x8 rooms (walls on a 12-unit grid with door gaps, doors, consoles and vents) and 12
// players: each with a body and solid capsule and a murder capsule; the local one with its
// action and vision capsules. One fixed step, then the vision fan: 360 degrees at one ray per
// degree (361 rays) plus 4 bisection rays for each of 8 edges.
struct Map {
    engine::Engine e;
    physics::Rigidbody* local = nullptr;
    Map() {
        auto wall = [&](Vector3 at, Vector3 size, int layer, bool trigger) {
            auto* g = e.CreateObject("Wall");
            g->SetLayer(layer);
            g->GetTransform().SetPosition(at);
            auto* c = g->AddComponent<physics::BoxCollider>();
            c->size = size;
            c->SetIsTrigger(trigger);
        };
        for (int i = 0; i <= 8; ++i)
            for (int j = 0; j < 8; ++j) {
                // a is a grid line, from -48 to 48 over the nine values of i; b is the middle of a
                // room, from -42 to 42 over the eight values of j.
                const float a = -48.0f + 12.0f * static_cast<float>(i), b = -42.0f + 12.0f * static_cast<float>(j);
                // Two pieces of length 5 centred 3.5 either side of b cover b-6 to b-1 and b+1 to
                // b+6. The gap of 2 between them is what the door below fills.
                wall({a, 0, b - 3.5f}, {0.5f, 1, 5}, physics::layer::Obstacles, false);
                wall({a, 0, b + 3.5f}, {0.5f, 1, 5}, physics::layer::Obstacles, false);
                // The same pair with the axes swapped, giving the walls that run along x; these
                // gaps get no door.
                wall({b - 3.5f, 0, a}, {5, 1, 0.5f}, physics::layer::Obstacles, false);
                wall({b + 3.5f, 0, a}, {5, 1, 0.5f}, physics::layer::Obstacles, false);
                wall({a, 0, b}, {0.5f, 1, 2}, physics::layer::Fog, false);            // door
                // A trigger, so the fan passes through it on two counts: its layer is not in the
                // mask and triggers are ignored.
                wall({b, 0, a + 4}, {2, 1, 2}, physics::layer::Interactuable, true);  // console / vent
            }
        for (int p = 0; p < 12; ++p) {
            auto* g = e.CreateObject("Player");
            g->SetLayer(physics::layer::Player);
            // Players stand on a slanted line, from (-40, -40) for p = 0 to (37, 26) for p = 11.
            g->GetTransform().SetPosition(
                {-40.0f + 7.0f * static_cast<float>(p), 0, -40.0f + 6.0f * static_cast<float>(p)});
            auto* rb = g->AddComponent<physics::Rigidbody>();
            g->AddComponent<physics::CapsuleCollider>()->radius = 0.3f;
            // Everyone moves at speed 6.5, with p as the heading in radians, so player 0 starts
            // straight along x.
            rb->velocity = {std::cos(static_cast<float>(p)) * 6.5f, 0, std::sin(static_cast<float>(p)) * 6.5f};
            auto* murder = e.CreateObject("Murder", &g->GetTransform());
            murder->SetLayer(physics::layer::Interactuable);
            auto* m = murder->AddComponent<physics::CapsuleCollider>();
            m->radius = 3;
            m->SetIsTrigger(true);
            if (p == 0) {
                local = rb;
                for (float r : {0.8f, 12.0f}) {
                    auto* v = e.CreateObject("Range", &g->GetTransform());
                    auto* c = v->AddComponent<physics::CapsuleCollider>();
                    c->radius = r;
                    c->SetIsTrigger(true);
                }
            }
        }
        // One step before any timing, so work done only on the first step stays out of the
        // measured loops.
        e.Step(0.02f);
    }
};

// The fan's rays from a point; counts the hits.
int CastFan(Vector3 at, uint32_t mask) {
    int hits = 0;
    // Runs i from 0 to 392, which is 361 + 32 casts. The modulo sends 361 to 392 back to degrees 0
    // to 31, so the extra rays repeat directions already cast.
    for (int i = 0; i <= 360 + 32; ++i) {
        // Degrees to radians. With sine on x and cosine on z, 0 points along z and 90 along x.
        const float a = static_cast<float>(i % 361) * 0.017453292f;
        if (physics::Physics::Raycast(at, {std::sin(a), 0, std::cos(a)}, 12.0f, mask, physics::QueryTriggers::Ignore))
            ++hits;
    }
    return hits;
}

void BM_PhysicsStepAndVisionFan(benchmark::State& state) {
    Map map;
    auto& system = physics::PhysicsSystem::Of(map.e);
    const uint32_t obstacles = physics::LayerMask::GetMask({"Obstacles", "Fog"});
    int hits = 0;
    for (auto _ : state) {
        system.StepAll(0.02f);
        // The position is read again each time because the step has just moved the body.
        hits += CastFan(map.local->GetTransform().Position(), obstacles);
    }
    benchmark::DoNotOptimize(hits);
}
BENCHMARK(BM_PhysicsStepAndVisionFan)->Unit(benchmark::kMicrosecond);

// The two halves on their own.
void BM_PhysicsStep(benchmark::State& state) {
    Map map;
    auto& system = physics::PhysicsSystem::Of(map.e);
    for (auto _ : state) system.StepAll(0.02f);
}
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMicrosecond);

void BM_VisionFan(benchmark::State& state) {
    Map map;
    const uint32_t obstacles = physics::LayerMask::GetMask({"Obstacles", "Fog"});
    // Read once: nothing steps this world, so the point stays valid for the whole loop.
    const Vector3 at = map.local->GetTransform().Position();
    int hits = 0;
    for (auto _ : state) hits += CastFan(at, obstacles);
    benchmark::DoNotOptimize(hits);
}
BENCHMARK(BM_VisionFan)->Unit(benchmark::kMicrosecond);

}  // namespace
