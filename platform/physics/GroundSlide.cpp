#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "platform/physics/GroundWorldImpl.h"
#include "platform/physics/PhysicsSystem.h"

namespace physics {

using ground::Accepts;
using ground::ColliderOf;
using ground::Ground;
using ground::GroundAngle;
using ground::InMask;

// The radius of a body's first solid collider (circle, or a box's smaller half side).
float GroundWorld::Impl::SolidRadius(const b2Body& body, const Collider** owner) {
    for (const b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) {
        if (f->IsSensor()) continue;
        if (f->GetType() == b2Shape::e_circle) {
            *owner = ColliderOf(f);
            return f->GetShape()->m_radius;
        }
        if (f->GetType() == b2Shape::e_polygon) {
            *owner = ColliderOf(f);
            b2AABB box;
            f->GetShape()->ComputeAABB(&box, b2Transform(b2Vec2(0, 0), b2Rot(0)), 0);
            b2Vec2 ext = box.GetExtents();
            return std::min(ext.x, ext.y);
        }
    }
    return 0;
}

// Whether the nearest point of a shape, seen along normal, is one of its corners: a polygon's
// vertex or an edge's end, with the way out strictly between its sides' own normals (a corner
// met face on, as where two boxes of one wall meet, is a face).
bool GroundWorld::Impl::IsCorner(const b2Fixture& f, b2Vec2 nearest, b2Vec2 normal) {
    constexpr float kSame = 1e-4f;
    constexpr float kFaceOn = 0.9998f;  // about a degree
    const b2Transform& xf = f.GetBody()->GetTransform();
    const b2Vec2 local = b2MulT(xf, nearest);
    const b2Vec2 n = b2MulT(xf.q, normal);
    if (f.GetType() == b2Shape::e_polygon) {
        const auto& poly = *static_cast<const b2PolygonShape*>(f.GetShape());
        for (int i = 0; i < poly.m_count; ++i) {
            if (b2DistanceSquared(poly.m_vertices[i], local) > kSame * kSame) continue;
            const int before = (i + poly.m_count - 1) % poly.m_count;
            return b2Dot(poly.m_normals[i], n) < kFaceOn && b2Dot(poly.m_normals[before], n) < kFaceOn;
        }
        return false;
    }
    if (f.GetType() == b2Shape::e_edge) {
        const auto& edge = *static_cast<const b2EdgeShape*>(f.GetShape());
        const b2Vec2 side = edge.m_vertex2 - edge.m_vertex1;
        const float length = side.Length();
        if (length <= 0) return false;
        const b2Vec2 along = (1.0f / length) * side;
        if (b2DistanceSquared(edge.m_vertex1, local) <= kSame * kSame) return b2Dot(along, n) < -1e-3f;
        if (b2DistanceSquared(edge.m_vertex2, local) <= kSame * kSame) return b2Dot(along, n) > 1e-3f;
    }
    return false;
}

// Pushes a circle at p out of the static solid shapes it overlaps; false when its centre is
// inside one. corner, when given, tells whether the only push was off one shape's corner.
bool GroundWorld::Impl::Resolve(b2Vec2& p, float r, const b2Body* self, int layer, Corner* corner) {
    int pushes = 0;
    if (corner) *corner = {};
    for (int iter = 0; iter < 4; ++iter) {
        const std::vector<b2Fixture*> found = ground::FixturesAround(world, p, r);
        bool moved = false;
        for (b2Fixture* f : found) {
            if (f->IsSensor() || f->GetBody() == self || f->GetBody()->GetType() != b2_staticBody) continue;
            Collider* other = ColliderOf(f);
            if (!other || !system->LayersCollide(layer, other->GetGameObject().Layer())) continue;
            b2CircleShape point;
            point.m_radius = 0;
            point.m_p.SetZero();
            b2DistanceInput in;
            in.proxyA.Set(&point, 0);
            for (int child = 0; child < f->GetShape()->GetChildCount(); ++child) {
                in.proxyB.Set(f->GetShape(), child);
                in.transformA = b2Transform(p, b2Rot(0));
                in.transformB = f->GetBody()->GetTransform();
                in.useRadii = false;
                b2SimplexCache cache;
                cache.count = 0;
                b2DistanceOutput out;
                b2Distance(&out, &cache, &in);
                const float skin = f->GetShape()->m_radius;
                if (out.distance >= r + skin - 1e-5f) continue;
                if (out.distance <= 1e-6f) return false;
                b2Vec2 n = out.pointA - out.pointB;
                n *= 1.0f / out.distance;
                p = out.pointB + (r + skin) * n;
                moved = true;
                if (corner && ++pushes == 1 && IsCorner(*f, out.pointB, n))
                    *corner = {true, out.pointB, n, r + skin};
                else if (corner)
                    corner->hit = false;
            }
        }
        if (!moved) break;
    }
    return true;
}

// One step of a circle from p by step: pushed out of the walls, and where the only wall met is
// a corner, carried round it by the length of the step instead of stopping at it (a step
// straight onto a corner goes round it one fixed way). False when the centre would be inside a
// shape.
bool GroundWorld::Impl::Advance(b2Vec2& p, b2Vec2 step, float r, const b2Body* self, int layer) {
    b2Vec2 next = p + step;
    Corner corner;
    if (!Resolve(next, r, self, layer, &corner)) return false;
    const float length = step.Length();
    if (corner.hit && length > 0) {
        const b2Vec2 tangent(-corner.normal.y, corner.normal.x);
        const float along = b2Dot(step, tangent) / length;
        // The part of the step the corner took away, as an arc round it.
        const float blocked = length - (next - p).Length();
        if (blocked > 1e-4f && b2Dot(step, corner.normal) < 0) {
            const float turn = (along < -1e-3f ? -1.0f : 1.0f) * blocked / corner.reach;
            const b2Vec2 out = b2Mul(b2Rot(turn), corner.normal);
            b2Vec2 round = corner.at + corner.reach * out;
            const b2Vec2 dir = (1.0f / length) * step;
            if (Resolve(round, r, self, layer) && b2Dot(round - p, dir) >= b2Dot(next - p, dir) - 1e-5f &&
                (round - p).Length() <= length + 1e-4f) {
                p = round;
                return true;
            }
        }
    }
    p = next;
    return true;
}

engine::Vector3 GroundWorld::SlideMove(Rigidbody& b, engine::Vector3 delta) {
    b2Vec2 d(delta.x, delta.z);
    if (!Accepts(d)) {
        LogRefusedSolverInput("move", d.x, d.y);
        d.SetZero();
    }
    if (!b.binding_) {
        b.GetTransform().Translate({d.x, 0, d.y});
        return b.GetTransform().Position();
    }
    impl_->core.BuildPending(false);
    BodyBinding& bd = *b.binding_;
    // A transform moved by code since the last step counts as a teleport first.
    if (!(b.GetTransform().Position() == bd.lastWritten)) impl_->TakeMovedTransform(b);
    const engine::Vector3 now = b.GetTransform().Position();
    b2Vec2 p = bd.body->GetPosition();
    const Collider* owner = nullptr;
    const float r = Impl::SolidRadius(*bd.body, &owner);
    const float len = d.Length();
    if (len > 0) {
        if (r <= 0 || !owner) {
            p += d;
        } else {
            const int layer = owner->GetGameObject().Layer();
            const int steps = std::max(1, static_cast<int>(std::ceil(len / (r * 0.5f))));
            const b2Vec2 step = (1.0f / static_cast<float>(steps)) * d;
            for (int i = 0; i < steps; ++i) {
                if (!impl_->Advance(p, step, r, bd.body, layer)) break;
            }
        }
    }
    bd.body->SetTransform(p, 0);
    engine::Vector3 at{p.x, now.y, p.y};
    b.GetTransform().SetPosition(at);
    bd.lastWritten = b.GetTransform().Position();
    return bd.lastWritten;
}

}  // namespace physics
