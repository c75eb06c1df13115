/*
 * Runs a canvas's 2D physics on Box2D and holds the members of the colliders and bodies that use
 * it. Enabling a component looks up its world and registers a binding with the solver core;
 * disabling takes it out again. Each step first brings moved transforms into the solver, then
 * simulates, writes body positions back and delivers the contacts last. Queries do the same
 * syncing before they look. Callers deal in canvas units and the solver in metres, so values are
 * converted at this border.
 */
#include "platform/physics/UiWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Box2dCore.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/SolverInput.h"

namespace physics {

namespace {
// Canvas units per solver metre: keeps pixel speeds inside the solver's per-step limits.
constexpr float kUnitsPerMetre = 100.0f;

// A position of 250 canvas units becomes 2.5 solver metres; velocities and forces are scaled
// alike.
b2Vec2 ToSolver(engine::Vector2 v) { return {v.x / kUnitsPerMetre, v.y / kUnitsPerMetre}; }
engine::Vector2 FromSolver(b2Vec2 v) { return {v.x * kUnitsPerMetre, v.y * kUnitsPerMetre}; }
engine::Vector2 Flat(engine::Vector3 v) { return {v.x, v.y}; }
bool Accepts(engine::Vector2 v) { return SolverAccepts(v.x, v.y); }
}  // namespace

struct Collider2DBinding : SolverCollider {};

struct Body2DBinding : SolverBody {
    // Where transform and solver last agreed, in canvas units. A transform that differs from it
    // was moved by code.
    engine::Vector2 lastWritten;
};

namespace {
Collider2D* ColliderOf(const b2Fixture* f) { return Box2dCore::ComponentOf<Collider2D>(f); }
}  // namespace

struct UiWorld::Impl : public SolverWorldSide {
    Impl(PhysicsSystem& s, engine::Vector2 gravity)
        : core(s, *this, Box2dCore::Options{ToSolver(gravity), true, true}) {}

    Box2dCore core;

    // The static casts in these overrides rest on the registration: AddCollider binds a Collider2D
    // and AddBody a Rigidbody2D.
    SolverCollider* BindingOf(engine::Component& c) const override {
        return static_cast<Collider2D&>(c).binding_.get();
    }

    // Lists every collider value that BuildShapes reads. A setting added there has to be added
    // here as well, or changing it would leave the signature the same.
    void Signature(const engine::Component& comp, std::vector<float>& out) const override {
        const auto& c = static_cast<const Collider2D&>(comp);
        out.clear();
        const engine::Vector3 s = c.GetTransform().LossyScale();
        out.insert(out.end(), {c.offset.x, c.offset.y, s.x, s.y, c.isTrigger ? 1.0f : 0.0f, c.friction, c.bounciness});
        // The leading 1 or 2 tells a box from a circle.
        if (auto* b = dynamic_cast<const BoxCollider2D*>(&c))
            out.insert(out.end(), {1, b->size.x, b->size.y});
        else if (auto* ci = dynamic_cast<const CircleCollider2D*>(&c))
            out.insert(out.end(), {2, ci->radius});
    }

    // The angle is 0 whatever the transform's turn, and the last field says whether the solver
    // accepts the position.
    SolverPose Pose(const engine::Component& c) const override {
        const engine::Vector2 pos = Flat(c.GetTransform().Position());
        return {ToSolver(pos), 0, Accepts(pos)};
    }

    SolverBody* BodyFor(engine::Component& comp) override {
        Rigidbody2D* rb = static_cast<Collider2D&>(comp).AttachedRigidbody();
        if (!rb || !rb->binding_) return nullptr;
        // A collider built now is placed against its body's current place.
        FollowTransform(*rb);
        return rb->binding_.get();
    }

    void BuildShapes(SolverCollider& bd, b2Vec2 origin, float) override {
        auto& c = static_cast<Collider2D&>(*bd.component);
        const engine::Vector3 s = c.GetTransform().LossyScale();
        // The offset is scaled by size only, so a mirrored object keeps its collider on the same
        // side: an offset of 50 at a scale of -2 gives 100 units, or 1 metre.
        const b2Vec2 centre = origin + ToSolver({c.offset.x * std::fabs(s.x), c.offset.y * std::fabs(s.y)});
        b2FixtureDef def;
        def.isSensor = c.isTrigger;
        def.friction = c.friction;
        def.restitution = c.bounciness;
        // With one density for all, the shapes share the body's mass by area; ApplyMass then
        // scales the sum to the mass field.
        def.density = 1;
        // Both shapes are declared outside the branches because def.shape only points at one of
        // them, and it must still exist at AddFixture.
        b2PolygonShape box;
        b2CircleShape circle;
        if (auto* b = dynamic_cast<BoxCollider2D*>(&c)) {
            // SetAsBox takes half sides: a width of 200 at scale 0.5 gives 0.5 metres. The lower
            // bound keeps a flat or zero-sized box from becoming a degenerate polygon.
            box.SetAsBox(std::max(0.0005f, std::fabs(b->size.x * s.x) * 0.5f / kUnitsPerMetre),
                         std::max(0.0005f, std::fabs(b->size.y * s.y) * 0.5f / kUnitsPerMetre), centre, 0);
            def.shape = &box;
        } else if (auto* ci = dynamic_cast<CircleCollider2D*>(&c)) {
            circle.m_p = centre;
            // A circle cannot be stretched, so the larger scale counts: radius 30 at a scale of
            // (1, 2) gives 0.6 metres.
            circle.m_radius =
                std::max(0.0005f, std::fabs(ci->radius) * std::max(std::fabs(s.x), std::fabs(s.y)) / kUnitsPerMetre);
            def.shape = &circle;
        } else {
            // Any other kind of collider gets no fixture.
            return;
        }
        core.AddFixture(bd, def);
    }

    // Box2D works the mass out again from density when fixtures change, which would undo the
    // body's own mass.
    void ShapesChanged(SolverBody& body) override { ApplyMass(static_cast<Rigidbody2D&>(*body.component)); }

    void ApplyMass(Rigidbody2D& rb) {
        if (!rb.binding_) return;
        b2Body* body = rb.binding_->body;
        // Starts from what the fixtures weigh now, not from a mass set earlier.
        body->ResetMassData();
        b2MassData md;
        body->GetMassData(&md);
        if (rb.mass > 0 && md.mass > 0) {
            // The inertia scales with the mass: fixtures weighing 4 on a body of mass 1 give a k
            // of 0.25 and a quarter of the inertia. The test above also keeps this from dividing
            // by zero.
            const float k = rb.mass / md.mass;
            md.mass = rb.mass;
            md.I *= k;
            body->SetMassData(&md);
        }
    }

    static Collision2D CollisionWith(Collider2D& other, b2Vec2 normalTowardSelf) {
        Collision2D col;
        col.collider = &other;
        col.otherName = other.GetGameObject().Name();
        col.normal = {normalTowardSelf.x, normalTowardSelf.y};
        return col;
    }

    void Callbacks(engine::Component& self, engine::Component& other, b2Vec2 normal, const SolverContact& e) override {
        // The collider's own callbacks are for solid contacts; triggers are reported through
        // Notify alone.
        if (e.trigger) return;
        auto& c = static_cast<Collider2D&>(self);
        // cb is a copy, so a handler may replace the collider's callback while it runs.
        auto cb = e.begin ? c.onCollisionEnter : c.onCollisionExit;
        if (cb) cb(CollisionWith(static_cast<Collider2D&>(other), normal));
    }

    void Notify(engine::Component& receiver, engine::Component&, engine::Component& otherComp, b2Vec2 normal,
                const SolverContact& e) override {
        // Components that do not implement the receiver interface are passed over.
        auto* r = dynamic_cast<ContactReceiver2D*>(&receiver);
        if (!r) return;
        auto& other = static_cast<Collider2D&>(otherComp);
        if (e.trigger) {
            if (e.begin)
                r->OnTriggerEnter2D(other);
            else
                r->OnTriggerExit2D(other);
        } else {
            const Collision2D col = CollisionWith(other, normal);
            if (e.begin)
                r->OnCollisionEnter2D(col);
            else
                r->OnCollisionExit2D(col);
        }
    }

    // A body's transform moved by code: the solver follows it, or the transform goes back to
    // where the body is when the solver refuses the value.
    void FollowTransform(Rigidbody2D& rb) {
        Body2DBinding& bd = *rb.binding_;
        const engine::Vector2 now = Flat(rb.GetTransform().Position());
        // Depth does not count as a move. A NaN compares unequal to everything, so it gets past
        // this line and is refused below.
        if (now.x == bd.lastWritten.x && now.y == bd.lastWritten.y) return;
        if (!Accepts(now)) {
            LogRefusedSolverInput("body position", now.x, now.y);
            const engine::Vector3 at = rb.GetTransform().Position();
            rb.GetTransform().SetPosition({bd.lastWritten.x, bd.lastWritten.y, at.z});
            return;
        }
        // Only the place follows the transform; the angle stays the solver's.
        bd.body->SetTransform(ToSolver(now), bd.body->GetAngle());
        bd.body->SetAwake(true);  // a moved body must meet what it now touches, even after resting
        bd.lastWritten = now;
    }
};

UiWorld::UiWorld(PhysicsSystem& system, engine::Vector2 gravity) : impl_(std::make_unique<Impl>(system, gravity)) {}
UiWorld::~UiWorld() = default;

bool UiWorld::Empty() const { return impl_->core.Colliders().empty() && impl_->core.Bodies().empty(); }

void UiWorld::AddCollider(Collider2D& c) {
    if (c.binding_) return;
    c.binding_ = std::make_unique<Collider2DBinding>();
    // The back pointer is set before the core sees the binding, since the core's calls into Impl
    // start from it.
    c.binding_->component = &c;
    impl_->core.AddCollider(*c.binding_);
}

void UiWorld::RemoveCollider(Collider2D& c) {
    if (!c.binding_) return;
    // The core lets go of the binding before it is freed.
    impl_->core.RemoveCollider(*c.binding_);
    c.binding_.reset();
}

void UiWorld::RebuildCollider(Collider2D& c) {
    // Only marks the collider; its shapes are rebuilt when pending ones are next built, so several
    // changes can share one rebuild.
    if (c.binding_) impl_->core.MarkPending(*c.binding_);
}

void UiWorld::AddBody(Rigidbody2D& b) {
    if (b.binding_) return;
    b.binding_ = std::make_unique<Body2DBinding>();
    b.binding_->component = &b;
    b2BodyDef def;
    b.binding_->lastWritten = Flat(b.GetTransform().Position());
    if (!Accepts(b.binding_->lastWritten)) {
        LogRefusedSolverInput("body position", b.binding_->lastWritten.x, b.binding_->lastWritten.y);
        // A refused start puts both body and transform at the origin, so that they agree from the
        // beginning. The depth is kept if it is finite.
        b.binding_->lastWritten = {};
        const engine::Vector3 at = b.GetTransform().Position();
        b.GetTransform().SetPosition({0, 0, std::isfinite(at.z) ? at.z : 0.0f});
    }
    def.position = ToSolver(b.binding_->lastWritten);
    impl_->core.AddBody(*b.binding_, def);
    // Needs the solver body, so it comes after the core's AddBody.
    ApplyBodySettings(b);
    // Colliders enabled before this body were set up without it. Marking them has them built
    // again, now finding it through AttachedRigidbody. Those in other worlds are left alone.
    for (Collider2D* c : b.GetGameObject().GetComponentsInChildren<Collider2D>())
        if (c->binding_ && c->world_.get() == this) impl_->core.MarkPending(*c->binding_);
}

void UiWorld::RemoveBody(Rigidbody2D& b) {
    if (!b.binding_) return;
    // Taken off the component first, so AttachedRigidbody no longer finds this body while the core
    // removes it. The binding itself lives until the end of the function.
    std::unique_ptr<Body2DBinding> gone = std::move(b.binding_);
    impl_->core.RemoveBody(*gone);
}

// Applies all settings at once from the component's fields, so the setters store their value
// before calling it.
void UiWorld::ApplyBodySettings(Rigidbody2D& b) {
    if (!b.binding_) return;
    b2Body* body = b.binding_->body;
    switch (b.bodyType) {
        case BodyType2D::Dynamic:
            body->SetType(b2_dynamicBody);
            break;
        case BodyType2D::Kinematic:
            body->SetType(b2_kinematicBody);
            break;
        case BodyType2D::Static:
            body->SetType(b2_staticBody);
            break;
    }
    body->SetGravityScale(b.gravityScale);
    body->SetLinearDamping(std::max(0.0f, b.linearDamping));
    body->SetAngularDamping(std::max(0.0f, b.angularDamping));
    body->SetFixedRotation(b.freezeRotation);
    body->SetEnabled(b.Simulated());
    // Comes last because Box2D resets the mass when the type or the fixed rotation changes.
    if (b.bodyType == BodyType2D::Dynamic) impl_->ApplyMass(b);
}

engine::Vector2 UiWorld::Velocity(const Rigidbody2D& b) const {
    return b.binding_ ? FromSolver(b.binding_->body->GetLinearVelocity()) : engine::Vector2{};
}

void UiWorld::SetVelocity(Rigidbody2D& b, engine::Vector2 v) {
    if (!b.binding_) return;
    // A refused value leaves the present velocity as it was.
    if (!Accepts(v)) return LogRefusedSolverInput("velocity", v.x, v.y);
    b.binding_->body->SetLinearVelocity(ToSolver(v));
}

void UiWorld::AddForce(Rigidbody2D& b, engine::Vector2 f, bool impulse) {
    if (!b.binding_) return;
    if (!Accepts(f)) return LogRefusedSolverInput("force", f.x, f.y);
    // An impulse changes the velocity at once, while a force acts over the next step. Either one
    // wakes a resting body.
    if (impulse)
        b.binding_->body->ApplyLinearImpulseToCenter(ToSolver(f), true);
    else
        b.binding_->body->ApplyForceToCenter(ToSolver(f), true);
}

engine::Vector2 UiWorld::Position(const Rigidbody2D& b) const {
    // For a bound body this is the solver's place, so a transform moved by code shows up only
    // after the next sync.
    return b.binding_ ? FromSolver(b.binding_->body->GetPosition()) : Flat(b.GetTransform().Position());
}

void UiWorld::SetPosition(Rigidbody2D& b, engine::Vector2 p) {
    // Refused before anything is written, so transform and body stay together.
    if (!Accepts(p)) return LogRefusedSolverInput("body position", p.x, p.y);
    engine::Vector3 at = b.GetTransform().Position();
    b.GetTransform().SetPosition({p.x, p.y, at.z});
    if (!b.binding_) return;
    b.binding_->body->SetTransform(ToSolver(p), b.binding_->body->GetAngle());
    // Keeps the next sync from taking this for a separate move of the transform.
    b.binding_->lastWritten = p;
}

// Bodies go first, so that pending shapes are built against where their bodies are now; the other
// colliders are synced after that.
void UiWorld::Sync() {
    for (SolverBody* sb : impl_->core.Bodies()) impl_->FollowTransform(static_cast<Rigidbody2D&>(*sb->component));
    impl_->core.BuildPending(true);
    impl_->core.SyncColliders();
}

void UiWorld::Step(float dt) {
    Sync();
    impl_->core.Step(dt);
    for (SolverBody* sb : impl_->core.Bodies()) {
        auto* rb = static_cast<Rigidbody2D*>(sb->component);
        Body2DBinding& bd = *rb->binding_;
        // An unsimulated body's transform is left to code.
        if (!rb->Simulated()) continue;
        engine::Vector2 p = FromSolver(bd.body->GetPosition());
        // A resting body causes no transform write.
        if (p.x != bd.lastWritten.x || p.y != bd.lastWritten.y) {
            engine::Vector3 at = rb->GetTransform().Position();
            rb->GetTransform().SetPosition({p.x, p.y, at.z});
            // Without this the next sync would take the solver's own movement for a move by code,
            // and would wake the body each time.
            bd.lastWritten = p;
        }
    }
    // Last, so that callbacks see the new positions and may remove bodies without disturbing the
    // loop above.
    impl_->core.Dispatch();
}

namespace {

bool Wanted(const b2Fixture* f, uint32_t layerMask, bool hitTriggers) {
    if (f->IsSensor() && !hitTriggers) return false;
    const Collider2D* c = ColliderOf(f);
    if (!c) return false;
    const int layer = c->GetGameObject().Layer();
    // The range is tested first because shifting by a negative count or by 32 is undefined.
    return layer >= 0 && layer < 32 && (layerMask & (1u << layer)) != 0;
}

struct NearestRay : b2RayCastCallback {
    uint32_t mask = 0;
    bool triggers = false;
    const b2Fixture* fixture = nullptr;
    b2Vec2 point{0, 0};
    float fraction = 1;
    float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2&, float frac) override {
        if (!Wanted(f, mask, triggers)) return -1;  // look through it
        fixture = f;
        point = p;
        fraction = frac;
        // Returning the fraction cuts the ray off there. Box2D reports fixtures in no set order,
        // but after a hit at 0.8 only nearer ones can follow, so the last one stored is the
        // nearest.
        return frac;
    }
};

struct Overlaps : b2QueryCallback {
    uint32_t mask = 0;
    bool triggers = false;
    b2Vec2 centre{0, 0};
    float radius = 0;
    std::vector<Collider2D*>* out = nullptr;
    bool ReportFixture(b2Fixture* f) override {
        if (!Wanted(f, mask, triggers)) return true;
        b2CircleShape probe;
        probe.m_radius = radius;
        b2Transform at;
        at.Set(centre, 0);
        // The tree query compares bounding boxes only, so a shape near a corner of the square may
        // still miss the circle. This tests the real shapes.
        if (!b2TestOverlap(f->GetShape(), 0, &probe, 0, f->GetBody()->GetTransform(), at)) return true;
        Collider2D* c = ColliderOf(f);
        // A collider is listed once even if several of its fixtures overlap.
        if (std::find(out->begin(), out->end(), c) == out->end()) out->push_back(c);
        return true;
    }
};

}  // namespace

std::optional<UiWorld::RayHit> UiWorld::Raycast(engine::Vector2 origin, engine::Vector2 direction, float maxDistance,
                                                uint32_t layerMask, bool hitTriggers) {
    const float length = std::sqrt(direction.x * direction.x + direction.y * direction.y);
    // The negated comparisons also catch NaN, and a zero direction has no way to point.
    if (!(length > 0) || !std::isfinite(length) || !(maxDistance > 0) || !std::isfinite(maxDistance) ||
        !Accepts(origin))
        return std::nullopt;
    // Two accepted points are at most about 2.83 million units apart, so a cap of 4 million loses
    // no hit on them and keeps the end point in a workable range.
    maxDistance = std::min(maxDistance, 4 * kSolverLimit);
    // Lets the query see transforms and colliders changed since the last step.
    Sync();
    // The direction is brought to unit length first: (3, 4) with a distance of 100 ends (60, 80)
    // from the origin.
    const engine::Vector2 end{origin.x + direction.x / length * maxDistance,
                              origin.y + direction.y / length * maxDistance};
    NearestRay ray;
    ray.mask = layerMask;
    ray.triggers = hitTriggers;
    impl_->core.World().RayCast(&ray, ToSolver(origin), ToSolver(end));
    if (!ray.fixture) return std::nullopt;
    // The fraction is of the capped length: 0.25 of 400 is a distance of 100 units.
    return RayHit{FromSolver(ray.point), ray.fraction * maxDistance, ColliderOf(ray.fixture)};
}

std::vector<Collider2D*> UiWorld::OverlapCircle(engine::Vector2 centre, float radius, uint32_t layerMask,
                                                bool hitTriggers) {
    std::vector<Collider2D*> out;
    if (!(radius > 0) || !std::isfinite(radius) || !Accepts(centre)) return out;
    Sync();
    Overlaps query;
    query.mask = layerMask;
    query.triggers = hitTriggers;
    query.centre = ToSolver(centre);
    query.radius = radius / kUnitsPerMetre;
    query.out = &out;
    // The square round the circle picks the candidates, which Overlaps then tests exactly.
    b2AABB box;
    box.lowerBound = query.centre - b2Vec2(query.radius, query.radius);
    box.upperBound = query.centre + b2Vec2(query.radius, query.radius);
    impl_->core.World().QueryAABB(&query, box);
    return out;
}

// ---- Collider2D

Collider2D::Collider2D() = default;
// Defined here, where the binding type held by the unique_ptr is complete.
Collider2D::~Collider2D() = default;

// Climbs from the collider's own object, so the nearest body wins. One that is not enabled has no
// binding and is passed over, as is one in another world.
Rigidbody2D* Collider2D::AttachedRigidbody() const {
    for (const engine::GameObject* g = &GetGameObject(); g; g = g->ParentObject())
        for (Rigidbody2D* rb : g->GetComponents<Rigidbody2D>())
            if (rb->binding_ && rb->world_ == world_) return rb;
    return nullptr;
}

void Collider2D::Refresh() {
    if (world_) world_->RebuildCollider(*this);
}

void Collider2D::OnEnable() {
    world_ = PhysicsSystem::Of(GetEngine()).UiWorldOf(GetGameObject());
    world_->AddCollider(*this);
}

void Collider2D::OnDisable() {
    if (world_) world_->RemoveCollider(*this);
    // Giving up the share lets StepAll drop the world once nobody uses it.
    world_.reset();
}

// Harmless after an earlier OnDisable, as world_ is then null.
void Collider2D::OnDestroy() { OnDisable(); }

// ---- Rigidbody2D

Rigidbody2D::Rigidbody2D() = default;
Rigidbody2D::~Rigidbody2D() = default;

engine::Vector2 Rigidbody2D::Velocity() const { return world_ ? world_->Velocity(*this) : engine::Vector2{}; }
void Rigidbody2D::SetVelocity(engine::Vector2 v) {
    if (world_) world_->SetVelocity(*this, v);
}
void Rigidbody2D::AddForce(engine::Vector2 force, ForceMode2D mode) {
    if (world_) world_->AddForce(*this, force, mode == ForceMode2D::Impulse);
}
engine::Vector2 Rigidbody2D::Position() const {
    return world_ ? world_->Position(*this) : engine::Vector2{GetTransform().Position().x, GetTransform().Position().y};
}
// Outside a world only the transform moves; the value is checked when the body joins one.
void Rigidbody2D::SetPosition(engine::Vector2 p) {
    if (world_)
        world_->SetPosition(*this, p);
    else
        GetTransform().SetPosition({p.x, p.y, GetTransform().Position().z});
}
void Rigidbody2D::SetSimulated(bool value) {
    simulated_ = value;
    if (world_) world_->ApplyBodySettings(*this);
}
void Rigidbody2D::SetGravityScale(float value) {
    gravityScale = value;
    if (world_) world_->ApplyBodySettings(*this);
}
void Rigidbody2D::SetLinearDamping(float value) {
    linearDamping = value;
    if (world_) world_->ApplyBodySettings(*this);
}
void Rigidbody2D::SetBodyType(BodyType2D value) {
    bodyType = value;
    if (world_) world_->ApplyBodySettings(*this);
}

void Rigidbody2D::OnEnable() {
    // The same lookup as for colliders, so a body and the colliders under the same canvas meet in
    // one world.
    world_ = PhysicsSystem::Of(GetEngine()).UiWorldOf(GetGameObject());
    world_->AddBody(*this);
}

void Rigidbody2D::OnDisable() {
    if (world_) world_->RemoveBody(*this);
    world_.reset();
}

void Rigidbody2D::OnDestroy() { OnDisable(); }

}  // namespace physics
