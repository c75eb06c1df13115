/*
 * Mirrors collider and body components into a Box2D world and carries its contacts back to them.
 * AddCollider only lists a collider; BuildPending later makes its fixtures through side_, and
 * SyncColliders keeps standalone ones at their transforms, so both belong before Step. Box2D
 * reports contacts in the middle of its own work, when the world must not be changed, so Queue
 * just records them and Dispatch calls out afterwards. Bindings are held by pointer and not owned,
 * so they must be removed before they go away.
 */
#include "platform/physics/Box2dCore.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/SolverInput.h"

namespace physics {

namespace {
int LayerOf(const engine::Component& c) { return c.GetGameObject().Layer(); }
}  // namespace

Box2dCore::Box2dCore(PhysicsSystem& system, SolverWorldSide& side, Options options)
    : system_(&system), side_(&side), options_(options), world_(options.gravity) {
    world_.SetContactListener(this);
    world_.SetContactFilter(this);
    world_.SetAllowSleeping(options.allowSleeping);
}

// events_ is destroyed before world_, so no contact may be reported to Queue from here on.
Box2dCore::~Box2dCore() { world_.SetContactListener(nullptr); }

SolverCollider* Box2dCore::BindingOf(const b2Fixture* f) {
    return reinterpret_cast<SolverCollider*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}

// Replaces Box2D's own filter bits, so only layers decide. Box2D keeps the answer for an existing
// contact, which is why SyncColliders refilters on a layer change.
bool Box2dCore::ShouldCollide(b2Fixture* fa, b2Fixture* fb) {
    const SolverCollider* a = BindingOf(fa);
    const SolverCollider* b = BindingOf(fb);
    if (!a || !b) return false;
    return system_->LayersCollide(LayerOf(*a->component), LayerOf(*b->component));
}

void Box2dCore::Queue(b2Contact* c, bool begin) {
    const SolverCollider* a = BindingOf(c->GetFixtureA());
    const SolverCollider* b = BindingOf(c->GetFixtureB());
    if (!a || !b || a == b) return;
    SolverContact e;
    e.a = a->component;
    e.b = b->component;
    e.begin = begin;
    e.trigger = c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor();
    if (options_.contactNormals) {
        b2WorldManifold m;
        c->GetWorldManifold(&m);
        // Without contact points, as for a sensor or a separated pair, the manifold has no normal,
        // and the line between the bodies serves instead: A at (0, 0) and B at (3, 4) give (0.6,
        // 0.8). Bodies at the same spot leave it zero.
        b2Vec2 n = c->GetManifold()->pointCount > 0 ? m.normal : b2Vec2(0, 0);
        if (n.LengthSquared() == 0) {
            n = c->GetFixtureB()->GetBody()->GetPosition() - c->GetFixtureA()->GetBody()->GetPosition();
            if (n.Normalize() == 0) n.SetZero();
        }
        e.normal = n;
    }
    events_.push_back(std::move(e));
}

void Box2dCore::AddCollider(SolverCollider& bd) {
    bd.index = colliders_.size();
    bd.pending = true;
    colliders_.push_back(&bd);
    ++pendingCount_;
}

void Box2dCore::RemoveCollider(SolverCollider& bd) {
    SolverBody* attached = bd.attached;
    DestroyFixtures(bd);
    // The last entry fills the gap, so no other index shifts: removing A from A, B, C leaves C, B
    // with C at 0.
    SolverCollider* last = colliders_.back();
    colliders_[bd.index] = last;
    last->index = bd.index;
    colliders_.pop_back();
    if (attached) side_->ShapesChanged(*attached);
}

void Box2dCore::MarkPending(SolverCollider& bd) {
    bd.pending = true;
    // The count is only tested against zero, so counting a collider twice costs no more than an
    // extra pass.
    ++pendingCount_;
}

void Box2dCore::AddBody(SolverBody& bd, const b2BodyDef& def) {
    bd.body = world_.CreateBody(&def);
    bd.index = bodies_.size();
    bodies_.push_back(&bd);
}

void Box2dCore::RemoveBody(SolverBody& bd) {
    std::vector<SolverCollider*> attached;
    for (SolverCollider* c : colliders_)
        if (c->body == bd.body) attached.push_back(c);
    SolverBody* last = bodies_.back();
    bodies_[bd.index] = last;
    last->index = bd.index;
    bodies_.pop_back();
    // The colliders leave the body before it is destroyed; DestroyBody would free their fixtures
    // and leave dangling pointers for the next DestroyFixtures.
    for (SolverCollider* c : attached) Build(*c);
    world_.DestroyBody(bd.body);
    bd.body = nullptr;
}

// Destroying a touching fixture calls EndContact at once, and Queue then reads the binding, so bd
// and its component must still be alive.
void Box2dCore::DestroyFixtures(SolverCollider& bd) {
    for (b2Fixture* f : bd.fixtures)
        if (bd.body) bd.body->DestroyFixture(f);
    bd.fixtures.clear();
    if (bd.ownBody) world_.DestroyBody(bd.ownBody);
    bd.ownBody = nullptr;
    bd.body = nullptr;
    bd.attached = nullptr;
}

void Box2dCore::AddFixture(SolverCollider& bd, b2FixtureDef def) {
    def.userData.pointer = reinterpret_cast<uintptr_t>(&bd);
    bd.fixtures.push_back(bd.body->CreateFixture(&def));
}

void Box2dCore::Build(SolverCollider& bd) {
    DestroyFixtures(bd);
    bd.pending = false;
    engine::Component& c = *bd.component;
    side_->Signature(c, bd.shape);
    bd.lastLayer = LayerOf(c);
    if (SolverBody* body = side_->BodyFor(c); body && body->body) {
        bd.attached = body;
        bd.body = body->body;
        const SolverPose pose = side_->Pose(c);
        b2Vec2 offset = pose.position - bd.body->GetPosition();
        float angle = pose.angle;
        if (!SolverAccepts(offset.x, offset.y) || !std::isfinite(angle)) {
            LogRefusedSolverInput("collider offset", offset.x, offset.y);
            offset.SetZero();
            angle = 0;
        }
        side_->BuildShapes(bd, offset, angle);
        side_->ShapesChanged(*body);
        return;
    }
    const SolverPose pose = side_->Pose(c);
    bd.lastPos = pose.position;
    bd.lastAngle = pose.angle;
    bd.refused = !pose.accepted || !std::isfinite(pose.angle);
    // Built at the origin for now; with refused set, SyncColliders stays silent until the
    // transform is accepted and then moves it there.
    if (bd.refused) {
        LogRefusedSolverInput("collider position", pose.position.x, pose.position.y);
        bd.lastPos.SetZero();
        bd.lastAngle = 0;
    }
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position = bd.lastPos;
    def.angle = bd.lastAngle;
    bd.ownBody = bd.body = world_.CreateBody(&def);
    side_->BuildShapes(bd, b2Vec2(0, 0), 0);
}

void Box2dCore::BuildPending(bool checkChanges) {
    if (!checkChanges && pendingCount_ == 0) return;
    for (size_t i = 0; i < colliders_.size(); ++i) {
        SolverCollider& bd = *colliders_[i];
        if (!bd.pending) {
            if (!checkChanges) continue;
            side_->Signature(*bd.component, scratch_);
            if (scratch_ == bd.shape) continue;
        }
        Build(bd);
    }
    pendingCount_ = 0;
}

void Box2dCore::SyncColliders() {
    for (SolverCollider* c : colliders_) {
        SolverCollider& bd = *c;
        const int layer = LayerOf(*bd.component);
        if (layer != bd.lastLayer) {
            bd.lastLayer = layer;
            for (b2Fixture* f : bd.fixtures) f->Refilter();
        }
        if (!bd.ownBody) continue;
        const SolverPose pose = side_->Pose(*bd.component);
        if (pose.position == bd.lastPos && pose.angle == bd.lastAngle) continue;
        if (!pose.accepted || !std::isfinite(pose.angle)) {
            if (!bd.refused) LogRefusedSolverInput("collider position", pose.position.x, pose.position.y);
            bd.refused = true;
            // lastPos is left alone, so the collider stays where it was and is looked at again on
            // the next call.
            continue;
        }
        bd.refused = false;
        bd.lastPos = pose.position;
        bd.lastAngle = pose.angle;
        bd.ownBody->SetTransform(pose.position, pose.angle);
    }
}

void Box2dCore::Step(float dt) {
    if (dt > 0) world_.Step(dt, 8, 3);
}

// Callbacks may destroy or disable components, so the receivers are copied into refs first and
// each is checked when its turn comes.
void Box2dCore::Deliver(engine::Component& self, engine::Component& other, b2Vec2 normalTowardSelf,
                        const SolverContact& e) {
    engine::Ref<engine::Component> selfRef(&self), otherRef(&other);
    side_->Callbacks(self, other, normalTowardSelf, e);
    std::vector<engine::Ref<engine::Component>> targets;
    for (engine::Component* comp : self.GetGameObject().Components()) targets.emplace_back(comp);
    const SolverCollider* bd = selfRef ? side_->BindingOf(self) : nullptr;
    const engine::Component* rb = bd && bd->attached ? bd->attached->component : nullptr;
    // A body on the collider's own object is already among the targets and would be told twice.
    if (rb && &rb->GetGameObject() != &self.GetGameObject())
        for (engine::Component* comp : rb->GetGameObject().Components()) targets.emplace_back(comp);
    for (auto& ref : targets) {
        if (!selfRef || !otherRef) return;
        engine::Component* comp = ref.Get();
        if (!comp || !comp->Enabled()) continue;
        side_->Notify(*comp, self, other, normalTowardSelf, e);
    }
}

void Box2dCore::Dispatch() {
    std::vector<SolverContact> pending;
    // Swapping leaves events_ empty for contacts the callbacks cause, so the list being walked
    // does not change.
    pending.swap(events_);
    for (const SolverContact& e : pending) {
        engine::Component* a = e.a.Get();
        engine::Component* b = e.b.Get();
        if (!a || !b) continue;
        // e.normal runs from a to b, so a gets it reversed: (1, 0) reaches a as (-1, 0) and b
        // unchanged. The refs are read again for b, as the first delivery may have destroyed
        // either.
        Deliver(*a, *b, -e.normal, e);
        a = e.a.Get();
        b = e.b.Get();
        if (a && b) Deliver(*b, *a, e.normal, e);
    }
}

}  // namespace physics
