#pragma once
// The ground world's side of the solver core, shared by its sources: the bindings behind its
// components, the ground-plane helpers and what the world tells the core.
#include <box2d/box2d.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/physics/Box2dCore.h"
#include "platform/physics/Collider.h"
#include "platform/physics/GroundWorld.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SolverInput.h"

namespace physics {

struct ColliderBinding : SolverCollider {};

struct BodyBinding : SolverBody {
    engine::Vector3 lastWritten;
};

namespace ground {

inline b2Vec2 Ground(engine::Vector3 v) { return {v.x, v.z}; }
inline bool Accepts(b2Vec2 p) { return SolverAccepts(p.x, p.y); }

// Angle on the ground of an object's turn about Y (its right vector on the ground).
inline float GroundAngle(const engine::Transform& t) {
    engine::Vector3 r = t.Right();
    return std::atan2(r.z, r.x);
}

inline Collider* ColliderOf(const b2Fixture* f) { return Box2dCore::ComponentOf<Collider>(f); }

inline bool InMask(const Collider& c, uint32_t mask) { return (mask & LayerMask::Bit(c.GetGameObject().Layer())) != 0; }

// Every fixture whose box meets the square of half side `half` round `centre`, in the solver's order.
inline std::vector<b2Fixture*> FixturesAround(const b2World& world, b2Vec2 centre, float half) {
    struct Query : b2QueryCallback {
        std::vector<b2Fixture*> found;
        bool ReportFixture(b2Fixture* f) override {
            found.push_back(f);
            return true;
        }
    } q;
    b2AABB box;
    box.lowerBound = centre - b2Vec2(half, half);
    box.upperBound = centre + b2Vec2(half, half);
    world.QueryAABB(&q, box);
    return std::move(q.found);
}

}  // namespace ground

struct GroundWorld::Impl : public SolverWorldSide {
    explicit Impl(PhysicsSystem& s);

    PhysicsSystem* system;
    Box2dCore core;
    b2World& world;

    SolverCollider* BindingOf(engine::Component& c) const override;
    void Signature(const engine::Component& comp, std::vector<float>& out) const override;
    SolverPose Pose(const engine::Component& c) const override;
    SolverBody* BodyFor(engine::Component& comp) override;
    void AddShape(SolverCollider& bd, const Collider& c, const b2Shape& shape);
    // Shapes in body space: local offset and turn of the collider's frame within the body.
    void BuildShapes(SolverCollider& bd, b2Vec2 origin, float angle) override;
    void Callbacks(engine::Component& self, engine::Component& other, b2Vec2 normal, const SolverContact& e) override;
    void Notify(engine::Component& receiver, engine::Component& self, engine::Component& other, b2Vec2 normal,
                const SolverContact& e) override;

    // ---- the step
    void SyncBefore();
    // A body's transform moved by code: the solver follows it, or the transform goes back to
    // the body when it holds a value the solver refuses.
    void TakeMovedTransform(Rigidbody& rb);
    void WriteBack();
    static Rigidbody& BodyComponent(SolverBody* b) { return static_cast<Rigidbody&>(*b->component); }

    // ---- sliding against the walls (GroundSlide.cpp)

    // A contact with the corner of a shape: where the corner is and the way out from it.
    struct Corner {
        bool hit = false;
        b2Vec2 at{0, 0}, normal{0, 0};
        float reach = 0;  // from the corner to the circle's centre when touching
    };
    // The radius of a body's first solid collider (circle, or a box's smaller half side).
    static float SolidRadius(const b2Body& body, const Collider** owner);
    // Whether the nearest point of a shape, seen along normal, is one of its corners: a polygon's
    // vertex or an edge's end, with the way out strictly between its sides' own normals (a corner
    // met face on, as where two boxes of one wall meet, is a face).
    static bool IsCorner(const b2Fixture& f, b2Vec2 nearest, b2Vec2 normal);
    // Pushes a circle at p out of the static solid shapes it overlaps; false when its centre is
    // inside one. corner, when given, tells whether the only push was off one shape's corner.
    bool Resolve(b2Vec2& p, float r, const b2Body* self, int layer, Corner* corner = nullptr);
    // One step of a circle from p by step: pushed out of the walls, and where the only wall met is
    // a corner, carried round it by the length of the step instead of stopping at it (a step
    // straight onto a corner goes round it one fixed way). False when the centre would be inside a
    // shape.
    bool Advance(b2Vec2& p, b2Vec2 step, float r, const b2Body* self, int layer);
};

}  // namespace physics
