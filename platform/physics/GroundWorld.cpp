/*
 * Keeps a Box2D world in step with Collider and Rigidbody components: x and z go to the solver,
 * while height stays with the transform. Enabling a component finds its scene's world and gives it
 * a binding, owned by the component, for its solver side; disabling drops both. A step carries
 * transforms and velocities in, simulates, writes positions back and then hands out contacts. A
 * body's lastWritten tells a transform moved by code from one the solver moved, so code here that
 * writes a registered body's transform must update it too.
 */
#include "platform/physics/GroundWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/ContactReceiver.h"
#include "platform/physics/GroundWorldImpl.h"
#include "platform/physics/PhysicsSystem.h"

namespace physics {

using ground::Accepts;
using ground::ColliderOf;
using ground::Ground;
using ground::GroundAngle;
using ground::InMask;

// No gravity, since nothing falls within the ground plane. world is taken from core, so core has
// to be declared, and thus constructed, before it.
GroundWorld::Impl::Impl(PhysicsSystem& s)
    : system(&s), core(s, *this, Box2dCore::Options{b2Vec2(0, 0), false, false}), world(core.World()) {}

SolverCollider* GroundWorld::Impl::BindingOf(engine::Component& c) const {
    return static_cast<Collider&>(c).binding_.get();
}

// Collects the numbers that BuildShapes and AddShape read, so equal lists mean equal shapes; a new
// shape setting belongs here too. The tag 1, 2 or 3 keeps different kinds of collider from looking
// alike.
void GroundWorld::Impl::Signature(const engine::Component& comp, std::vector<float>& out) const {
    const auto& c = static_cast<const Collider&>(comp);
    out.clear();
    const engine::Vector3 s = c.GetTransform().LossyScale();
    out.insert(out.end(), {c.center.x, c.center.z, s.x, s.z, c.IsTrigger() ? 1.0f : 0.0f});
    if (auto* box = dynamic_cast<const BoxCollider*>(&c))
        out.insert(out.end(), {1, box->size.x, box->size.z});
    else if (auto* circle = dynamic_cast<const CircleCollider*>(&c))
        out.insert(out.end(), {2, circle->radius});
    else if (auto* edge = dynamic_cast<const EdgeCollider*>(&c)) {
        // An open edge from (0, 0) to (4, 0) adds 3, 0, 0, 0, 4, 0.
        out.insert(out.end(), {3, edge->closed ? 1.0f : 0.0f});
        for (const auto& p : edge->points) out.insert(out.end(), {p.x, p.z});
    }
}

// A position the solver refuses is still returned, with the last value false to mark it.
SolverPose GroundWorld::Impl::Pose(const engine::Component& c) const {
    const engine::Transform& t = c.GetTransform();
    const b2Vec2 p = Ground(t.Position());
    return {p, GroundAngle(t), Accepts(p)};
}

SolverBody* GroundWorld::Impl::BodyFor(engine::Component& comp) {
    Rigidbody* rb = static_cast<Collider&>(comp).AttachedRigidbody();
    if (!rb || !rb->binding_ || !rb->binding_->body) return nullptr;
    // A body moved by code since the last step goes there first: the offset is the collider's own.
    const engine::Vector3 now = rb->GetTransform().Position();
    // A refused position leaves lastWritten as it was, so TakeMovedTransform still sees the
    // difference later and deals with it.
    if (!(now == rb->binding_->lastWritten) && Accepts(Ground(now))) {
        rb->binding_->body->SetTransform(Ground(now), 0);
        rb->binding_->lastWritten = now;
    }
    return rb->binding_.get();
}

// Without friction a body slides along what it touches. Box2D clones the shape when it creates a
// fixture, so callers can pass a local one.
void GroundWorld::Impl::AddShape(SolverCollider& bd, const Collider& c, const b2Shape& shape) {
    b2FixtureDef def;
    def.shape = &shape;
    def.isSensor = c.IsTrigger();
    def.friction = 0;
    def.density = 1;
    core.AddFixture(bd, def);
}

// Shapes in body space: local offset and turn of the collider's frame within the body.
void GroundWorld::Impl::BuildShapes(SolverCollider& bd, b2Vec2 origin, float angle) {
    const auto& c = static_cast<const Collider&>(*bd.component);
    const engine::Transform& t = c.GetTransform();
    engine::Vector3 s = t.LossyScale();
    const float sx = std::fabs(s.x), sz = std::fabs(s.z);
    b2Rot rot(angle);
    // Scales, then turns, then shifts. With scale 2, an angle of 90 degrees and origin (5, 0), the
    // point (1, 0) becomes (2, 0), then (0, 2), then (5, 2).
    auto local = [&](float x, float z) { return origin + b2Mul(rot, b2Vec2(x * sx, z * sz)); };
    const b2Vec2 centre = local(c.center.x, c.center.z);
    if (auto* box = dynamic_cast<const BoxCollider*>(&c)) {
        b2PolygonShape p;
        // SetAsBox takes half sizes: size 2 at scale 3 gives 3. The lower bound keeps a box of
        // size or scale 0 from becoming a polygon without area.
        const float hx = std::max(0.005f, std::fabs(box->size.x) * sx * 0.5f);
        const float hz = std::max(0.005f, std::fabs(box->size.z) * sz * 0.5f);
        p.SetAsBox(hx, hz, centre, angle);
        AddShape(bd, c, p);
    } else if (auto* circle = dynamic_cast<const CircleCollider*>(&c)) {
        b2CircleShape p;
        p.m_p = centre;
        // A circle cannot be stretched, so the larger scale counts: radius 0.5 at scales 2 and 3
        // gives 1.5.
        p.m_radius = std::max(0.005f, std::fabs(circle->radius) * std::max(sx, sz));
        AddShape(bd, c, p);
    } else if (auto* edge = dynamic_cast<const EdgeCollider*>(&c)) {
        const size_t n = edge->points.size();
        // Three closed points give 3 segments, the last one leading back to the first through the
        // % n below. Two points give 1 even when closed, as a second would only retrace it; fewer
        // give none.
        const size_t segments = n < 2 ? 0 : (edge->closed && n > 2 ? n : n - 1);
        for (size_t i = 0; i < segments; ++i) {
            const engine::Vector3& p0 = edge->points[i];
            const engine::Vector3& p1 = edge->points[(i + 1) % n];
            b2Vec2 a = local(p0.x + c.center.x, p0.z + c.center.z), b = local(p1.x + c.center.x, p1.z + c.center.z);
            // Points less than 0.0001 apart are skipped, since an edge of no length has no
            // direction.
            if (b2DistanceSquared(a, b) < 1e-8f) continue;
            b2EdgeShape e;
            e.SetTwoSided(a, b);
            AddShape(bd, c, e);
        }
    }
}

// Serves triggers only; solid contacts are reported through Notify. The handler is copied before
// the call, so it can be replaced on the collider while it runs.
void GroundWorld::Impl::Callbacks(engine::Component& self, engine::Component& other, b2Vec2, const SolverContact& e) {
    if (!e.trigger) return;
    auto& c = static_cast<Collider&>(self);
    auto cb = e.begin ? c.onTriggerEnter : c.onTriggerExit;
    if (cb) cb(static_cast<Collider&>(other));
}

void GroundWorld::Impl::SyncBefore() {
    core.BuildPending(true);
    core.SyncColliders();
    for (SolverBody* sb : core.Bodies()) {
        Rigidbody* rb = &BodyComponent(sb);
        BodyBinding& bd = *rb->binding_;
        engine::Vector3 now = rb->GetTransform().Position();
        if (!(now == bd.lastWritten)) TakeMovedTransform(*rb);
        // The component's velocity is what counts: it is applied anew before each step, and
        // WriteBack returns positions only. A body stopped by a wall therefore keeps pushing until
        // code changes its velocity.
        b2Vec2 v = Ground(rb->velocity);
        // Clearing the refused value also keeps it from being logged again at the next step.
        if (!rb->isKinematic && !Accepts(v)) {
            LogRefusedSolverInput("velocity", v.x, v.y);
            rb->velocity = {};
        }
        // v still holds the refused value here, so it is tested again. A kinematic body gets no
        // velocity and moves only when code moves it.
        if (rb->isKinematic || !Accepts(v))
            bd.body->SetLinearVelocity(b2Vec2(0, 0));
        else
            bd.body->SetLinearVelocity(v);
    }
}

// Any component may arrive as receiver, so the cast picks out those that implement ContactReceiver
// and the rest are passed over.
void GroundWorld::Impl::Notify(engine::Component& receiver, engine::Component&, engine::Component& otherComp, b2Vec2,
                               const SolverContact& e) {
    auto* r = dynamic_cast<ContactReceiver*>(&receiver);
    if (!r) return;
    auto& other = static_cast<Collider&>(otherComp);
    if (e.trigger) {
        if (e.begin)
            r->OnTriggerEnter(other);
        else
            r->OnTriggerExit(other);
    } else {
        if (e.begin)
            r->OnCollisionEnter(other);
        else
            r->OnCollisionExit(other);
    }
}

// A body's transform moved by code: the solver follows it, or the transform goes back to
// the body when it holds a value the solver refuses.
void GroundWorld::Impl::TakeMovedTransform(Rigidbody& rb) {
    BodyBinding& bd = *rb.binding_;
    engine::Transform& t = rb.GetTransform();
    const engine::Vector3 now = t.Position();
    if (Accepts(Ground(now))) {
        bd.body->SetTransform(Ground(now), 0);
        bd.lastWritten = now;
        return;
    }
    LogRefusedSolverInput("body position", now.x, now.z);
    const b2Vec2 p = bd.body->GetPosition();
    // The solver knows no height, so y comes from the last written position, or 0 when that is not
    // finite.
    t.SetPosition({p.x, std::isfinite(bd.lastWritten.y) ? bd.lastWritten.y : 0.0f, p.y});
    bd.lastWritten = t.Position();
}

// Touches only the transforms of bodies the solver moved. SyncBefore has brought lastWritten up to
// date, so its y is the height the object had when the step began.
void GroundWorld::Impl::WriteBack() {
    for (SolverBody* sb : core.Bodies()) {
        Rigidbody* rb = &BodyComponent(sb);
        BodyBinding& bd = *rb->binding_;
        b2Vec2 p = bd.body->GetPosition();
        engine::Transform& t = rb->GetTransform();
        engine::Vector3 at{p.x, bd.lastWritten.y, p.y};
        if (!(at == bd.lastWritten)) {
            t.SetPosition(at);
            // Read back rather than copied from at: the comparison is exact, and any rounding
            // inside SetPosition would look like a move by code at the next step.
            bd.lastWritten = t.Position();
        }
    }
}

GroundWorld::GroundWorld(PhysicsSystem& system) : impl_(std::make_unique<Impl>(system)) {}
// Defaulted here because unique_ptr needs the complete Impl to delete it.
GroundWorld::~GroundWorld() = default;

size_t GroundWorld::ColliderCount() const { return impl_->core.Colliders().size(); }

void GroundWorld::AddCollider(Collider& c) {
    if (c.binding_) return;
    c.binding_ = std::make_unique<ColliderBinding>();
    c.binding_->component = &c;
    impl_->core.AddCollider(*c.binding_);
}

void GroundWorld::RemoveCollider(Collider& c) {
    if (!c.binding_) return;
    // The core was handed the binding by reference, so it has to let go before the binding is
    // destroyed.
    impl_->core.RemoveCollider(*c.binding_);
    c.binding_.reset();
}

void GroundWorld::RebuildCollider(Collider& c) {
    if (c.binding_) impl_->core.MarkPending(*c.binding_);
}

// Flips the fixtures that exist; those still to be built read the flag in AddShape, which is why
// SetIsTrigger stores it before calling this.
void GroundWorld::SetTrigger(Collider& c, bool trigger) {
    if (!c.binding_) return;
    for (b2Fixture* f : c.binding_->fixtures) f->SetSensor(trigger);
}

bool GroundWorld::ContainsPoint(const Collider& c, engine::Vector3 p) const {
    if (!c.binding_ || !Accepts(Ground(p))) return false;
    impl_->core.BuildPending(false);
    for (b2Fixture* f : c.binding_->fixtures)
        if (f->TestPoint(Ground(p))) return true;
    return false;
}

// Bodies are dynamic even when isKinematic is set, since SyncBefore reads that flag at each step.
// A start position the solver refuses is moved to x 0, z 0, keeping a finite height.
void GroundWorld::AddBody(Rigidbody& b) {
    if (b.binding_) return;
    b.binding_ = std::make_unique<BodyBinding>();
    b.binding_->component = &b;
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.fixedRotation = true;
    def.gravityScale = 0;
    engine::Vector3 at = b.GetTransform().Position();
    if (!Accepts(Ground(at))) {
        LogRefusedSolverInput("body position", at.x, at.z);
        at = {0, std::isfinite(at.y) ? at.y : 0.0f, 0};
        b.GetTransform().SetPosition(at);
    }
    b.binding_->lastWritten = b.GetTransform().Position();
    def.position = Ground(b.binding_->lastWritten);
    impl_->core.AddBody(*b.binding_, def);
    // Colliders that were registered before this body existed are built again so that they can
    // attach to it; those of another world are left alone.
    for (Collider* c : b.GetGameObject().GetComponentsInChildren<Collider>())
        if (c->binding_ && c->world_.get() == this) impl_->core.MarkPending(*c->binding_);
}

void GroundWorld::RemoveBody(Rigidbody& b) {
    if (!b.binding_) return;
    // Emptying binding_ first means AttachedRigidbody no longer finds this body while the core
    // removes it.
    std::unique_ptr<BodyBinding> gone = std::move(b.binding_);
    impl_->core.RemoveBody(*gone);
}

// A refused target changes nothing. Only the solver's velocity is zeroed; the component's own is
// applied again at the next step.
void GroundWorld::TeleportBody(Rigidbody& b, engine::Vector3 p) {
    if (!Accepts(Ground(p))) {
        LogRefusedSolverInput("teleport", p.x, p.z);
        return;
    }
    b.GetTransform().SetPosition(p);
    if (!b.binding_) return;
    b.binding_->body->SetTransform(Ground(p), 0);
    b.binding_->body->SetLinearVelocity(b2Vec2(0, 0));
    b.binding_->lastWritten = b.GetTransform().Position();
}

// Reports the solver's position, so a transform that code has just moved does not show here until
// the body takes it over.
engine::Vector3 GroundWorld::BodyPosition(const Rigidbody& b) const {
    if (!b.binding_) return b.GetTransform().Position();
    b2Vec2 p = b.binding_->body->GetPosition();
    return {p.x, b.binding_->lastWritten.y, p.y};
}

// Contacts go out last, so receivers read positions already written back, and a transform they
// move is taken up by the next step instead of being overwritten by WriteBack.
void GroundWorld::Step(float dt) {
    impl_->SyncBefore();
    impl_->core.Step(dt);
    impl_->WriteBack();
    impl_->core.Dispatch();
}
// ---- Collider

Collider::Collider() = default;
Collider::~Collider() = default;

void Collider::SetIsTrigger(bool value) {
    isTrigger_ = value;
    if (world_) world_->SetTrigger(*this, value);
}

// Searches the collider's own object first, then its parents, and takes the first Rigidbody
// registered in the same world. A disabled one has no binding and is passed over.
Rigidbody* Collider::AttachedRigidbody() const {
    for (const engine::GameObject* g = &GetGameObject(); g; g = g->ParentObject())
        for (Rigidbody* rb : g->GetComponents<Rigidbody>())
            if (rb->binding_ && rb->world_ == world_) return rb;
    return nullptr;
}

// Only marks the collider; its fixtures change at the next query or step that builds waiting
// colliders.
void Collider::Refresh() {
    if (world_) world_->RebuildCollider(*this);
}

bool Collider::ContainsPoint(engine::Vector3 point) const { return world_ && world_->ContainsPoint(*this, point); }

void Collider::OnEnable() {
    world_ = PhysicsSystem::Of(GetEngine()).GroundWorldOf(GetGameObject().GetScene());
    world_->AddCollider(*this);
}

void Collider::OnDisable() {
    if (world_) world_->RemoveCollider(*this);
    world_.reset();
}

// After OnDisable world_ is already empty, so this does nothing a second time.
void Collider::OnDestroy() {
    if (world_) world_->RemoveCollider(*this);
    world_.reset();
}

// ---- Rigidbody

Rigidbody::Rigidbody() = default;
Rigidbody::~Rigidbody() = default;

// With a world the move can be refused and also stops the solver's body; without one the transform
// is set unchecked.
void Rigidbody::SetPosition(engine::Vector3 position) {
    if (world_)
        world_->TeleportBody(*this, position);
    else
        GetTransform().SetPosition(position);
}

engine::Vector3 Rigidbody::Position() const { return world_ ? world_->BodyPosition(*this) : GetTransform().Position(); }

// Without a world there are no walls to meet, so the full move is made. Height in delta is ignored
// either way.
engine::Vector3 Rigidbody::MoveAgainstWalls(engine::Vector3 delta) {
    if (!world_) {
        GetTransform().Translate({delta.x, 0, delta.z});
        return GetTransform().Position();
    }
    return world_->SlideMove(*this, delta);
}

void Rigidbody::OnEnable() {
    world_ = PhysicsSystem::Of(GetEngine()).GroundWorldOf(GetGameObject().GetScene());
    world_->AddBody(*this);
}

void Rigidbody::OnDisable() {
    if (world_) world_->RemoveBody(*this);
    world_.reset();
}

void Rigidbody::OnDestroy() {
    if (world_) world_->RemoveBody(*this);
    world_.reset();
}

}  // namespace physics
